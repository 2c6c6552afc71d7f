#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nq/fileio/ParserBase.h>
#include <nq/math/Vector.h>

class nq_Model;

// Channel kinds of a motion file, in the order of their names.
enum nq_BVHChannelType {
  NQ_BVH_IGNORED = -1,  // a channel name this reader does not know: its values are skipped
  NQ_BVH_XPOSITION = 0,
  NQ_BVH_YPOSITION = 1,
  NQ_BVH_ZPOSITION = 2,
  NQ_BVH_XROTATION = 3,
  NQ_BVH_YROTATION = 4,
  NQ_BVH_ZROTATION = 5
};

// A BVH motion-capture file played back on a tree of models: one model per joint, parented
// like the joints, which every frame places (position, then head/pitch/bank angle).
//
// A joint's model starts at the joint's OFFSET, and a frame replaces only the position
// components the joint has channels for, so joints without position channels keep their
// offsets and the skeleton its proportions. An End Site (and the "JOINT Site" leaves some
// exporters write instead) creates no joint; its OFFSET is its own.
//
// A failed read reports through nq_ParserBase::reportError and leaves the motion as it was.
class nq_BVHMotion : public nq_ParserBase {
 public:
  struct Channel {
    int joint;
    int type;  // nq_BVHChannelType
  };
  // The end of a bone that has no joint of its own: the joint it hangs from and its OFFSET.
  struct EndSite {
    int joint;
    nq_Vector offset;
  };

  nq_BVHMotion();
  ~nq_BVHMotion() override;

  bool readBVHFile(const std::string& fileName);

  // Applies the current frame to every joint model, advances to the next one (0 after the
  // last) and returns the new index. Does nothing and returns 0 without frames.
  int nextFrame();
  // Clamps i to the frames there are, makes it current and applies it.
  void setFrame(int i);
  // setFrame with t / frame time, truncated towards zero.
  void setTime(double t);

  int getJointNum() const { return static_cast<int>(joints_.size()); }
  // Empty for an index out of range.
  std::string getJointName(int i) const;
  // Null when out of range or unknown.
  nq_Model* getJointModel(int i) const;
  nq_Model* getJointModel(const std::string& name) const;
  // Index of the parent joint; -1 for the root and out of range.
  int getJointParent(int i) const;
  // The joint's OFFSET; (0, 0, 0) out of range.
  nq_Vector getJointOffset(int i) const;

  // The End Sites in file order; {-1, (0, 0, 0)} out of range.
  int getEndSiteNum() const { return static_cast<int>(endSites_.size()); }
  EndSite getEndSite(int i) const;

  int getChannelNum() const { return static_cast<int>(channels_.size()); }
  // {-1, NQ_BVH_IGNORED} out of range.
  Channel getChannel(int i) const;

  int getFrameNum() const { return frameCount_; }
  double getFrameTime() const { return frameTime_; }
  int getCurrentFrame() const { return current_; }
  // The stored pose of a joint in a frame; (0, 0, 0) out of range.
  nq_Vector getFramePosition(int frame, int joint) const;
  nq_Angle getFrameAngle(int frame, int joint) const;

 protected:
  const char* className() const override { return "nq_BVHMotion"; }

 private:
  struct Joint {
    std::string name;
    int parent;
    nq_Vector offset;
    std::unique_ptr<nq_Model> model;
    int rotationAxes[3];  // of the rotation channels, in channel order (0 x, 1 y, 2 z)
    int rotationCount;
  };
  // One joint in one frame: position, and the rotation channels' angles (radians).
  struct Pose {
    double x, y, z;
    double rotation[3];
  };
  struct Content;

  static nq_Angle angleOf(const Joint& joint, const Pose& pose);
  void applyFrame(int frame);
  void takeContent(Content& content);
  void destroyModels();

  std::vector<Joint> joints_;
  std::map<std::string, int> jointIndex_;
  std::vector<EndSite> endSites_;
  std::vector<Channel> channels_;
  // Frame f, joint j at f * joint count + j.
  std::vector<Pose> poses_;
  int frameCount_ = 0;
  double frameTime_ = 0.033;
  int current_ = 0;

  friend class nq_BVHReader;
};
