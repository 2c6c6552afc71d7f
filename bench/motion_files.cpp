// Reading DirectX meshes and BVH motions against the parse floor of the same file (its bytes
// read, every number converted with std::from_chars), and posing a skinned mesh per frame.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nq/fileio/BVHMotion.h>
#include <nq/fileio/D3DXAnimation.h>
#include <nq/fileio/D3DXParser.h>
#include <nq/shape/IndexFaceSet.h>

namespace {

std::string benchFile(const std::string& name) {
  return (std::filesystem::temp_directory_path() / ("nq_bench_" + name)).string();
}

// A grid of n x n vertices, two triangles per cell.
std::string gridMesh(int n) {
  std::ostringstream out;
  out << "xof 0303txt 0032\nMesh Grid {\n" << n * n << ";\n";
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      out << x * 0.125 << ";" << y * 0.125 << ";" << std::sin(x * 0.1) * std::cos(y * 0.1)
          << (x == n - 1 && y == n - 1 ? ";;\n" : ";,\n");
    }
  }
  const int cells = (n - 1) * (n - 1);
  out << 2 * cells << ";\n";
  for (int y = 0; y + 1 < n; ++y) {
    for (int x = 0; x + 1 < n; ++x) {
      const int a = y * n + x;
      const bool last = x == n - 2 && y == n - 2;
      out << "3;" << a << "," << a + 1 << "," << a + n + 1 << ";,\n";
      out << "3;" << a << "," << a + n + 1 << "," << a + n << (last ? ";;\n" : ";,\n");
    }
  }
  out << "}\n";
  return out.str();
}

// A chain of joints, each with three rotation channels, the root with three positions too.
std::string chainMotion(int joints, int frames) {
  std::ostringstream out;
  out << "HIERARCHY\nROOT J0\n{\n  OFFSET 0 0 0\n"
      << "  CHANNELS 6 Xposition Yposition Zposition Zrotation Xrotation Yrotation\n";
  for (int j = 1; j < joints; ++j) {
    out << "JOINT J" << j << "\n{\n  OFFSET 0 1.5 0\n  CHANNELS 3 Zrotation Xrotation Yrotation\n";
  }
  out << "End Site\n{\n  OFFSET 0 1 0\n}\n";
  for (int j = 0; j < joints; ++j) out << "}\n";
  out << "MOTION\nFrames: " << frames << "\nFrame Time: 0.033333\n";
  char value[32];
  for (int f = 0; f < frames; ++f) {
    out << "0.00 " << f * 0.01 << " 0.00";
    for (int c = 0; c < 3 * joints; ++c) {
      std::snprintf(value, sizeof value, " %.4f", std::sin(f * 0.01 + c) * 45.0);
      out << value;
    }
    out << "\n";
  }
  return out.str();
}

std::string gridMeshFile() {
  static const std::string path = [] {
    const std::string p = benchFile("grid100k.x");
    std::ofstream(p, std::ios::binary) << gridMesh(225);  // 2 x 224 x 224 = 100352 faces
    return p;
  }();
  return path;
}

std::string chainMotionFile() {
  static const std::string path = [] {
    const std::string p = benchFile("chain30x20000.bvh");
    std::ofstream(p, std::ios::binary) << chainMotion(30, 20000);
    return p;
  }();
  return path;
}

// The floor: the bytes read, every number converted.
double parseFloor(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  std::string bytes;
  char buffer[1 << 16];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, n);
  std::fclose(file);
  double sum = 0.0;
  const char* p = bytes.data();
  const char* end = p + bytes.size();
  while (p < end) {
    const char c = *p;
    if ((c >= '0' && c <= '9') || c == '-' || c == '.') {
      double v = 0.0;
      const auto r = std::from_chars(p, end, v);
      if (r.ec == std::errc()) {
        sum += v;
        p = r.ptr;
        continue;
      }
    }
    ++p;
  }
  return sum;
}

void BM_D3DXMesh100kRead(benchmark::State& state) {
  const std::string path = gridMeshFile();
  for (auto _ : state) {
    nq_IndexFaceSet mesh;
    if (!mesh.readD3DXFile(path)) state.SkipWithError("read failed");
    benchmark::DoNotOptimize(mesh.getFaceSize());
  }
}
BENCHMARK(BM_D3DXMesh100kRead)->Unit(benchmark::kMillisecond);

// What building the mesh costs by itself, from the lists the reader hands over.
void BM_D3DXMesh100kBuildOnly(benchmark::State& state) {
  nq_IndexFaceSet target;
  nq_D3DXParser parser;
  parser.setTargetShape(&target);
  parser.ReadData(gridMeshFile());
  std::vector<int> corners;
  std::vector<int> faceOfTriangle;
  const nq_D3DXShapeParser& shape = parser.getShapeParser();
  shape.triangles(-1, corners, faceOfTriangle);
  for (auto _ : state) {
    nq_IndexFaceSet mesh;
    mesh.makeIFSet(static_cast<int>(faceOfTriangle.size()), 3, corners, shape.getVertexNum(),
                   shape.getPositions(), 0);
    benchmark::DoNotOptimize(mesh.getFaceSize());
  }
}
BENCHMARK(BM_D3DXMesh100kBuildOnly)->Unit(benchmark::kMillisecond);

void BM_D3DXMesh100kFloor(benchmark::State& state) {
  const std::string path = gridMeshFile();
  for (auto _ : state) benchmark::DoNotOptimize(parseFloor(path));
}
BENCHMARK(BM_D3DXMesh100kFloor)->Unit(benchmark::kMillisecond);

void BM_BVH30x20000Read(benchmark::State& state) {
  const std::string path = chainMotionFile();
  for (auto _ : state) {
    nq_BVHMotion motion;
    if (!motion.readBVHFile(path)) state.SkipWithError("read failed");
    benchmark::DoNotOptimize(motion.getFrameNum());
  }
}
BENCHMARK(BM_BVH30x20000Read)->Unit(benchmark::kMillisecond);

void BM_BVH30x20000Floor(benchmark::State& state) {
  const std::string path = chainMotionFile();
  for (auto _ : state) benchmark::DoNotOptimize(parseFloor(path));
}
BENCHMARK(BM_BVH30x20000Floor)->Unit(benchmark::kMillisecond);

// 10,000 vertices on a 30-bone chain, each vertex weighted to the two nearest bones.
std::string skinnedChain() {
  constexpr int kBones = 30;
  constexpr int kVertices = 10000;
  std::ostringstream out;
  out << "xof 0303txt 0032\n";
  for (int b = 0; b < kBones; ++b) {
    out << "Frame B" << b << " {\nFrameTransformMatrix { 1,0,0,0, 0,1,0,0, 0,0,1,0, 0,"
        << (b == 0 ? 0 : 1) << ",0,1;; }\n";
  }
  out << "Mesh Skin {\n" << kVertices << ";\n";
  for (int v = 0; v < kVertices; ++v) {
    out << std::cos(v * 0.7) << ";" << v * kBones / double(kVertices) << ";" << std::sin(v * 0.7)
        << (v + 1 == kVertices ? ";;\n" : ";,\n");
  }
  out << kVertices - 2 << ";\n";
  for (int v = 0; v + 2 < kVertices; ++v) {
    out << "3;" << v << "," << v + 1 << "," << v + 2 << (v + 3 == kVertices ? ";;\n" : ";,\n");
  }
  for (int b = 0; b < kBones; ++b) {
    // Vertices whose height lies within one bone length of this bone's joint.
    std::ostringstream indices, weights;
    int count = 0;
    for (int v = 0; v < kVertices; ++v) {
      const double h = v * kBones / double(kVertices);
      const double d = std::fabs(h - b - 0.5);
      if (d < 1.0) {
        indices << (count ? "," : "") << v;
        weights << (count ? "," : "") << (1.0 - d) * 0.5 + 0.25;
        ++count;
      }
    }
    out << "SkinWeights { \"B" << b << "\"; " << count << "; " << indices.str() << "; "
        << weights.str() << "; 1,0,0,0, 0,1,0,0, 0,0,1,0, 0," << -b << ",0,1;; }\n";
  }
  out << "}\n";
  for (int b = 0; b < kBones; ++b) out << "}\n";
  out << "AnimationSet Sway {\n";
  for (int b = 0; b < kBones; ++b) {
    out << "Animation { { B" << b << " }\n AnimationKey { 0; 2; 0;4;1,0,0,0;;, "
        << "100;4;0.9961947,0,0,0.0871557;;; }\n AnimationKey { 2; 1; 0;3;0," << (b == 0 ? 0 : 1)
        << ",0;;; }\n}\n";
  }
  out << "}\n";
  return out.str();
}

void BM_SkinnedPose10kVertices30Bones(benchmark::State& state) {
  static const std::string path = [] {
    const std::string p = benchFile("skin10k.x");
    std::ofstream(p, std::ios::binary) << skinnedChain();
    return p;
  }();
  nq_IndexFaceSet target;
  nq_D3DXAnimation animation;
  nq_D3DXParser parser;
  parser.setTargetShape(&target);
  parser.attachAnimation(&animation);
  if (!parser.ReadData(path)) {
    state.SkipWithError("read failed");
    return;
  }
  std::size_t pairs = 0;
  for (const auto& entries : animation.getSkinMapTable()) pairs += entries.size();
  const std::vector<nq_Vector>& rest = parser.getShapeParser().getPositions();
  double t = 0.0;
  for (auto _ : state) {
    animation.setTime(t);
    t = t > 99.0 ? 0.0 : t + 0.5;
    double sum = 0.0;
    for (std::size_t v = 0; v < rest.size(); ++v) sum += animation.getSkinnedPosition(static_cast<int>(v), rest[v]).x;
    benchmark::DoNotOptimize(sum);
  }
  state.counters["pairs"] = static_cast<double>(pairs);
  state.counters["ns_per_pair"] = benchmark::Counter(
      static_cast<double>(pairs), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SkinnedPose10kVertices30Bones)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
