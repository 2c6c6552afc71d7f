#include <nq/fileio/BVHMotion.h>

#include <cmath>
#include <limits>

#include <nq/base/AllocationLimit.h>
#include <nq/fileio/LineReader.h>
#include <nq/model/MatrixAdmin.h>
#include <nq/model/Model.h>

// What a file holds, gathered before the motion takes it over, so that a failed read leaves
// the motion untouched.
struct nq_BVHMotion::Content {
  struct JointData {
    std::string name;
    int parent;
    nq_Vector offset;
    int firstChannel = 0;
    int channelCount = 0;
  };
  std::vector<JointData> joints;
  std::vector<EndSite> endSites;
  std::vector<Channel> channels;
  std::vector<Pose> poses;
  int frameCount = 0;
  double frameTime = 0.033;
};

namespace {

constexpr double kDegree = 3.14159265358979323846 / 180.0;
// A joint has at most one channel of each kind; more cannot be meant.
constexpr int kMaxChannelsPerJoint = 6;

int channelType(std::string_view name) {
  static constexpr std::string_view kNames[] = {"Xposition", "Yposition", "Zposition",
                                                "Xrotation", "Yrotation", "Zrotation"};
  for (int i = 0; i < 6; ++i) {
    if (name == kNames[i]) return i;
  }
  return NQ_BVH_IGNORED;
}

// Right-handed rotation of v about a coordinate axis (0 x, 1 y, 2 z).
void rotateAbout(int axis, double c, double s, nq_Vector& v) {
  if (axis == 0) {
    const double y = c * v.y - s * v.z;
    v.z = s * v.y + c * v.z;
    v.y = y;
  } else if (axis == 1) {
    const double x = c * v.x + s * v.z;
    v.z = -s * v.x + c * v.z;
    v.x = x;
  } else {
    const double x = c * v.x - s * v.y;
    v.y = s * v.x + c * v.y;
    v.x = x;
  }
}

bool onlyBlanks(std::string_view text) {
  for (char c : text) {
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n' && c != ',') return false;
  }
  return true;
}

// The number after "Frames:" or "Frame Time:" (blanks and ':' separate it).
bool numberAfterColon(std::string_view line, double& value) {
  const std::size_t colon = line.find(':');
  if (colon == std::string_view::npos) return false;
  std::string_view rest = line.substr(colon + 1);
  return nq_ParserBase::takeDouble(rest, value) && onlyBlanks(rest);
}

}  // namespace

// Reads one file into a Content; every failure is one of nq_ParserBase's codes.
class nq_BVHReader {
 public:
  using Content = nq_BVHMotion::Content;

  nq_BVHReader(nq_LineReader& lines, Content& out, long long fileSize)
      : lines_(lines), out_(out), fileSize_(fileSize) {}

  // 0 on success, else the error code.
  int read() {
    std::string_view line;
    while (lines_.next(line)) {
      std::string_view rest = line;
      const std::string_view word = nq_ParserBase::popWord(rest);
      if (word == "HIERARCHY") break;
      if (!word.empty()) return nq_ParserBase::FORMAT_ERROR;
    }
    if (line.find("HIERARCHY") == std::string_view::npos) return nq_ParserBase::FORMAT_ERROR;
    if (const int code = readHierarchy()) return code;
    return readMotion();
  }

 private:
  enum Block { JOINT_BLOCK, END_SITE_BLOCK };

  int readHierarchy() {
    std::string_view line;
    while (lines_.next(line)) {
      std::string_view rest = line;
      const std::string_view word = nq_ParserBase::popWord(rest, "{}");
      if (word.empty() || word == "{") continue;
      if (word == "MOTION") return out_.joints.empty() || !blocks_.empty() ? nq_ParserBase::DATA_ERROR : 0;
      int code = 0;
      if (word == "ROOT" || word == "JOINT") {
        code = openJoint(word == "ROOT", rest);
      } else if (word == "End") {
        blocks_.push_back(END_SITE_BLOCK);
      } else if (word == "OFFSET") {
        code = readOffset(rest);
      } else if (word == "CHANNELS") {
        code = readChannels(rest);
      } else if (word == "}") {
        if (blocks_.empty()) return nq_ParserBase::DATA_ERROR;
        if (blocks_.back() == JOINT_BLOCK) jointStack_.pop_back();
        blocks_.pop_back();
      } else {
        code = nq_ParserBase::DATA_ERROR;
      }
      if (code) return code;
    }
    return nq_ParserBase::DATA_ERROR;  // no motion part
  }

  int openJoint(bool root, std::string_view rest) {
    const std::string_view name = nq_ParserBase::popWord(rest, "{}");
    if (name.empty() || name == "{" || name == "}") return nq_ParserBase::DATA_ERROR;
    // One root, outside every block; a joint inside a joint's block.
    if (root != blocks_.empty() || (root && !out_.joints.empty())) return nq_ParserBase::DATA_ERROR;
    if (!root && blocks_.back() != JOINT_BLOCK) return nq_ParserBase::DATA_ERROR;
    if (!root && name == "Site") {
      blocks_.push_back(END_SITE_BLOCK);
      return 0;
    }
    if (!root && out_.joints.empty()) return nq_ParserBase::DATA_ERROR;
    Content::JointData joint;
    joint.name = std::string(name);
    joint.parent = jointStack_.empty() ? -1 : jointStack_.back();
    joint.firstChannel = static_cast<int>(out_.channels.size());
    jointStack_.push_back(static_cast<int>(out_.joints.size()));
    out_.joints.push_back(std::move(joint));
    blocks_.push_back(JOINT_BLOCK);
    return 0;
  }

  int readOffset(std::string_view rest) {
    if (blocks_.empty()) return nq_ParserBase::DATA_ERROR;
    double v[3];
    for (double& x : v) {
      if (!nq_ParserBase::takeDouble(rest, x)) return nq_ParserBase::DATA_ERROR;
    }
    if (!onlyBlanks(rest)) return nq_ParserBase::DATA_ERROR;
    // An end site's offset only places the end of its bone; it must not move the joint.
    if (blocks_.back() == JOINT_BLOCK) {
      out_.joints[jointStack_.back()].offset.set(v[0], v[1], v[2]);
    } else if (!jointStack_.empty()) {
      out_.endSites.push_back({jointStack_.back(), nq_Vector(v[0], v[1], v[2])});
    }
    return 0;
  }

  int readChannels(std::string_view rest) {
    if (blocks_.empty() || blocks_.back() != JOINT_BLOCK) return nq_ParserBase::DATA_ERROR;
    Content::JointData& joint = out_.joints[jointStack_.back()];
    int n = 0;
    if (!nq_ParserBase::takeInt(rest, n) || n < 0 || n > kMaxChannelsPerJoint) {
      return nq_ParserBase::DATA_ERROR;
    }
    // One CHANNELS line per joint: its channels lie together in the list.
    if (joint.channelCount != 0) return nq_ParserBase::DATA_ERROR;
    joint.firstChannel = static_cast<int>(out_.channels.size());
    int rotations = 0;
    for (int i = 0; i < n; ++i) {
      const std::string_view name = nq_ParserBase::popWord(rest);
      if (name.empty()) return nq_ParserBase::DATA_ERROR;
      const int type = channelType(name);
      // Three rotations make an orientation; a fourth cannot be meant.
      if (type >= NQ_BVH_XROTATION && ++rotations > 3) return nq_ParserBase::DATA_ERROR;
      out_.channels.push_back({jointStack_.back(), type});
    }
    if (!onlyBlanks(rest)) return nq_ParserBase::DATA_ERROR;
    joint.channelCount = n;
    return 0;
  }

  int readMotion() {
    double frames = -1.0;
    double frameTime = -1.0;
    std::string_view line;
    bool pending = false;  // `line` is the first frame (a file without "Frame Time")
    while (lines_.next(line)) {
      if (onlyBlanks(line)) continue;
      if (line.find("Frame Time") != std::string_view::npos) {
        if (!numberAfterColon(line, frameTime) || !(frameTime > 0.0)) return nq_ParserBase::DATA_ERROR;
      } else if (line.find("Frames") != std::string_view::npos) {
        if (!numberAfterColon(line, frames) || frames < 0.0 || frames != std::floor(frames) ||
            frames > std::numeric_limits<int>::max()) {
          return nq_ParserBase::DATA_ERROR;
        }
      } else if (frames >= 0.0) {
        pending = true;
        break;
      } else {
        return nq_ParserBase::DATA_ERROR;
      }
      if (frames >= 0.0 && frameTime > 0.0) break;
    }
    if (frames < 0.0) return nq_ParserBase::DATA_ERROR;
    out_.frameCount = static_cast<int>(frames);
    if (frameTime > 0.0) out_.frameTime = frameTime;
    return readFrames(pending ? line : std::string_view(), pending);
  }

  int readFrames(std::string_view first, bool haveFirst) {
    const std::size_t jointCount = out_.joints.size();
    const std::size_t channelCount = out_.channels.size();
    // Reserve no more frames than the file can hold (each value takes two bytes at least).
    std::size_t expected = static_cast<std::size_t>(out_.frameCount);
    if (channelCount > 0 && fileSize_ > 0) {
      expected = std::min(expected, static_cast<std::size_t>(fileSize_) / (2 * channelCount) + 1);
    }
    if (!nq_AllocationAllowed(expected * jointCount, sizeof(nq_BVHMotion::Pose))) {
      return nq_ParserBase::SIZE_ERROR;
    }
    out_.poses.reserve(expected * jointCount);
    std::vector<double> values(channelCount);
    std::string_view line;
    for (int frame = 0; frame < out_.frameCount; ++frame) {
      if (frame == 0 && haveFirst) {
        line = first;
      } else {
        do {
          if (!lines_.next(line)) return nq_ParserBase::DATA_ERROR;  // fewer frames than declared
        } while (channelCount > 0 && onlyBlanks(line));
      }
      std::string_view rest = line;
      for (double& v : values) {
        if (!nq_ParserBase::takeDouble(rest, v)) return nq_ParserBase::DATA_ERROR;
      }
      if (!onlyBlanks(rest)) return nq_ParserBase::DATA_ERROR;
      if (!nq_AllocationAllowed(out_.poses.size() + jointCount, sizeof(nq_BVHMotion::Pose))) {
        return nq_ParserBase::SIZE_ERROR;
      }
      for (const Content::JointData& joint : out_.joints) out_.poses.push_back(pose(joint, values));
    }
    return 0;
  }

  // The frame's values of one joint: its position (the offset where no channel gives one) and
  // its rotation angles in radians, in channel order. The orientation is built when the frame
  // is applied or asked for.
  nq_BVHMotion::Pose pose(const Content::JointData& joint, const std::vector<double>& values) const {
    nq_BVHMotion::Pose pose{joint.offset.x, joint.offset.y, joint.offset.z, {0.0, 0.0, 0.0}};
    int rotations = 0;
    for (int i = 0; i < joint.channelCount; ++i) {
      const int type = out_.channels[joint.firstChannel + i].type;
      const double v = values[joint.firstChannel + i];
      if (type == NQ_BVH_XPOSITION) pose.x = v;
      if (type == NQ_BVH_YPOSITION) pose.y = v;
      if (type == NQ_BVH_ZPOSITION) pose.z = v;
      if (type >= NQ_BVH_XROTATION) pose.rotation[rotations++] = v * kDegree;
    }
    return pose;
  }

  nq_LineReader& lines_;
  Content& out_;
  long long fileSize_;
  std::vector<Block> blocks_;
  std::vector<int> jointStack_;
};

nq_BVHMotion::nq_BVHMotion() = default;

nq_BVHMotion::~nq_BVHMotion() { destroyModels(); }

void nq_BVHMotion::destroyModels() {
  // Children go before their parents.
  for (auto it = joints_.rbegin(); it != joints_.rend(); ++it) it->model.reset();
  joints_.clear();
}

bool nq_BVHMotion::readBVHFile(const std::string& fileName) {
  nq_FilePtr file = openFile(fileName, "rb");
  if (!file) return reportError(FILE_OPEN_ERROR);
  Content content;
  nq_LineReader lines(file.get());
  nq_BVHReader reader(lines, content, fileSize(file.get()));
  if (const int code = reader.read()) return reportError(code);
  takeContent(content);
  return true;
}

void nq_BVHMotion::takeContent(Content& content) {
  destroyModels();
  jointIndex_.clear();
  for (std::size_t i = 0; i < content.joints.size(); ++i) {
    Content::JointData& data = content.joints[i];
    Joint joint{std::move(data.name), data.parent, data.offset, std::make_unique<nq_Model>(), {0, 0, 0}, 0};
    for (int c = 0; c < data.channelCount; ++c) {
      const int type = content.channels[data.firstChannel + c].type;
      if (type >= NQ_BVH_XROTATION) joint.rotationAxes[joint.rotationCount++] = type - NQ_BVH_XROTATION;
    }
    if (joint.parent >= 0) joint.model->setParent(joints_[joint.parent].model.get(), false);
    joint.model->glPosition(joint.offset);
    jointIndex_.emplace(joint.name, static_cast<int>(i));  // the first of equal names wins
    joints_.push_back(std::move(joint));
  }
  endSites_ = std::move(content.endSites);
  channels_ = std::move(content.channels);  // after the joints, which read them
  poses_ = std::move(content.poses);
  frameCount_ = content.frameCount;
  frameTime_ = content.frameTime;
  current_ = 0;
}

nq_Angle nq_BVHMotion::angleOf(const Joint& joint, const Pose& pose) {
  // Direction -Z and up +Y turned about the rotation axes, the last channel's first.
  nq_Vector direction(0.0, 0.0, -1.0);
  nq_Vector up(0.0, 1.0, 0.0);
  for (int i = joint.rotationCount - 1; i >= 0; --i) {
    const double c = std::cos(pose.rotation[i]);
    const double s = std::sin(pose.rotation[i]);
    rotateAbout(joint.rotationAxes[i], c, s, direction);
    rotateAbout(joint.rotationAxes[i], c, s, up);
  }
  nq_Angle angle;
  nq_MatrixAdmin::VectorsToAngle(direction, up, angle);
  return angle;
}

void nq_BVHMotion::applyFrame(int frame) {
  const Pose* pose = &poses_[static_cast<std::size_t>(frame) * joints_.size()];
  for (Joint& joint : joints_) {
    joint.model->glPosition(pose->x, pose->y, pose->z);
    joint.model->glAngle(angleOf(joint, *pose));
    ++pose;
  }
}

int nq_BVHMotion::nextFrame() {
  if (frameCount_ <= 0) return 0;
  applyFrame(current_);
  current_ = current_ + 1 >= frameCount_ ? 0 : current_ + 1;
  return current_;
}

void nq_BVHMotion::setFrame(int i) {
  if (frameCount_ <= 0) return;
  current_ = i < 0 ? 0 : (i >= frameCount_ ? frameCount_ - 1 : i);
  applyFrame(current_);
}

void nq_BVHMotion::setTime(double t) {
  if (frameCount_ <= 0 || std::isnan(t)) return;
  const double frame = std::trunc(t / frameTime_);
  if (frame <= 0.0) {
    setFrame(0);
  } else {
    setFrame(frame >= frameCount_ ? frameCount_ - 1 : static_cast<int>(frame));
  }
}

std::string nq_BVHMotion::getJointName(int i) const {
  return i >= 0 && i < getJointNum() ? joints_[i].name : std::string();
}

nq_Model* nq_BVHMotion::getJointModel(int i) const {
  return i >= 0 && i < getJointNum() ? joints_[i].model.get() : nullptr;
}

nq_Model* nq_BVHMotion::getJointModel(const std::string& name) const {
  const auto it = jointIndex_.find(name);
  return it == jointIndex_.end() ? nullptr : joints_[it->second].model.get();
}

int nq_BVHMotion::getJointParent(int i) const {
  return i >= 0 && i < getJointNum() ? joints_[i].parent : -1;
}

nq_Vector nq_BVHMotion::getJointOffset(int i) const {
  return i >= 0 && i < getJointNum() ? joints_[i].offset : nq_Vector();
}

nq_BVHMotion::EndSite nq_BVHMotion::getEndSite(int i) const {
  return i >= 0 && i < getEndSiteNum() ? endSites_[static_cast<std::size_t>(i)]
                                       : EndSite{-1, nq_Vector()};
}

nq_BVHMotion::Channel nq_BVHMotion::getChannel(int i) const {
  return i >= 0 && i < getChannelNum() ? channels_[i] : Channel{-1, NQ_BVH_IGNORED};
}

nq_Vector nq_BVHMotion::getFramePosition(int frame, int joint) const {
  if (frame < 0 || frame >= frameCount_ || joint < 0 || joint >= getJointNum()) return nq_Vector();
  const Pose& p = poses_[static_cast<std::size_t>(frame) * joints_.size() + joint];
  return nq_Vector(p.x, p.y, p.z);
}

nq_Angle nq_BVHMotion::getFrameAngle(int frame, int joint) const {
  if (frame < 0 || frame >= frameCount_ || joint < 0 || joint >= getJointNum()) return nq_Angle();
  return angleOf(joints_[joint], poses_[static_cast<std::size_t>(frame) * joints_.size() + joint]);
}
