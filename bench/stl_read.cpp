// Mesh readers on generated spheres, against the parse floor of the same file (read the bytes,
// parse every number with std::from_chars) and, where the build has it, assimp's importer with
// normals removed and identical vertices joined (merging by position like ours). Each run
// also reports the peak memory of one read, measured in a child process, against the file
// size; and the native data file of a store of about a million elements, written and read in
// both forms.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nq/fileio/NativeFile.h>
#include <nq/shape/IndexFaceSet.h>
#include <nq/solid/DataBase.h>
#include <nq/solid/Operation.h>

#ifdef NQ_BENCH_ASSIMP
#include <assimp/Importer.hpp>
#include <assimp/config.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>
#endif

namespace {

std::string folder() {
  static const std::string path = [] {
    const auto p = std::filesystem::temp_directory_path() / ("nq_bench_files_" + std::to_string(getpid()));
    std::filesystem::create_directories(p);
    return p.string();
  }();
  return path;
}

struct Cleanup {
  ~Cleanup() {
    std::error_code ignored;
    std::filesystem::remove_all(folder(), ignored);
  }
} cleanup;

// A sphere file of about `faces` triangles in the format (written by our writers).
const std::string& sphereFile(const std::string& format, int faces) {
  static std::map<std::string, std::string> made;
  const std::string key = format + std::to_string(faces);
  auto found = made.find(key);
  if (found != made.end()) return found->second;
  int div = 1;
  while (16 * div * div - 8 * div < faces) ++div;
  nq_IndexFaceSet sphere;
  sphere.makeSphere(div, 10.0);
  const std::string path = folder() + "/sphere" + std::to_string(faces) + "." + format;
  if (format == "stl") sphere.writeSTLFile(path);
  if (format == "dxf") sphere.writeDXFFile(path);
  if (format == "wrl") sphere.writeVRMLFile(path);
  return made[key] = path;
}

double fileMB(const std::string& path) {
  return static_cast<double>(std::filesystem::file_size(path)) / (1 << 20);
}

// Resident memory figures of this process in MB ("VmRSS", "VmHWM").
double statusMB(const char* field) {
  std::FILE* status = std::fopen("/proc/self/status", "r");
  char line[256];
  double kb = 0.0;
  while (status && std::fgets(line, sizeof line, status)) {
    if (std::strncmp(line, field, std::strlen(field)) == 0) kb = std::atof(line + std::strlen(field) + 1);
  }
  if (status) std::fclose(status);
  return kb / 1024.0;
}

// Peak resident memory (MB) that `work` adds, measured in a child: the child gives back what
// the heap holds free, resets its high-water mark and runs the work once.
double peakMB(const std::function<void()>& work) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return -1.0;
  const pid_t pid = fork();
  if (pid == 0) {
    malloc_trim(0);
    if (std::FILE* reset = std::fopen("/proc/self/clear_refs", "w")) {
      std::fputs("5", reset);
      std::fclose(reset);
    }
    const double before = statusMB("VmRSS:");
    work();
    const double added = statusMB("VmHWM:") - before;
    (void)!write(pipeEnds[1], &added, sizeof added);
    _exit(0);
  }
  double added = -1.0;
  (void)!read(pipeEnds[0], &added, sizeof added);
  waitpid(pid, nullptr, 0);
  close(pipeEnds[0]);
  close(pipeEnds[1]);
  return added;
}

// The floor: every byte read, every number parsed.
double parseFloor(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  std::vector<char> buffer(1 << 20);
  double sum = 0.0;
  std::size_t kept = 0;
  for (;;) {
    const std::size_t got = std::fread(buffer.data() + kept, 1, buffer.size() - kept, file);
    const std::size_t end = kept + got;
    const char* p = buffer.data();
    const char* stop = buffer.data() + end;
    // Leave a possibly cut token for the next chunk.
    const char* safe = got ? stop - 64 : stop;
    while (p < safe || (got == 0 && p < stop)) {
      const char c = *p;
      if ((c >= '0' && c <= '9') || c == '-' || c == '.') {
        double v = 0.0;
        const auto r = std::from_chars(p, stop, v);
        if (r.ec == std::errc()) {
          sum += v;
          p = r.ptr;
          continue;
        }
      }
      ++p;
    }
    kept = static_cast<std::size_t>(stop - p);
    std::memmove(buffer.data(), p, kept);
    if (got == 0) break;
  }
  std::fclose(file);
  return sum;
}

void report(benchmark::State& state, const std::string& path, const std::function<void()>& read) {
  state.counters["file_MB"] = fileMB(path);
  state.counters["peak_MB"] = peakMB(read);
  state.counters["peak_per_file"] = state.counters["peak_MB"] / state.counters["file_MB"];
}

void BM_Floor(benchmark::State& state, const char* format) {
  const std::string& path = sphereFile(format, static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(parseFloor(path));
  state.counters["file_MB"] = fileMB(path);
}

void BM_Nq(benchmark::State& state, const char* format) {
  const std::string& path = sphereFile(format, static_cast<int>(state.range(0)));
  const auto read = [&path, format] {
    nq_IndexFaceSet m;
    const std::string f = format;
    const bool ok = f == "stl" ? m.readSTLFile(path, true)
                    : f == "dxf" ? m.readDXFFile(path, true)
                                 : m.readVRMLFile(path, false, true);
    if (!ok || m.getFaceSize() == 0) std::abort();
    benchmark::DoNotOptimize(m.getPosSize());
  };
  for (auto _ : state) read();
  report(state, path, read);
}

#ifdef NQ_BENCH_ASSIMP
void BM_Assimp(benchmark::State& state) {
  const std::string& path = sphereFile("stl", static_cast<int>(state.range(0)));
  const auto read = [&path] {
    Assimp::Importer importer;
    importer.SetPropertyInteger(AI_CONFIG_PP_RVC_FLAGS, aiComponent_NORMALS);
    const aiScene* scene =
        importer.ReadFile(path, aiProcess_RemoveComponent | aiProcess_JoinIdenticalVertices);
    if (!scene || scene->mNumMeshes == 0) std::abort();
    benchmark::DoNotOptimize(scene->mMeshes[0]->mNumVertices);
  };
  for (auto _ : state) read();
  report(state, path, read);
}
BENCHMARK(BM_Assimp)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);
#endif

BENCHMARK_CAPTURE(BM_Floor, stl, "stl")->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_Nq, stl, "stl")->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_Floor, dxf, "dxf")->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_Nq, dxf, "dxf")->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_Floor, wrl, "wrl")->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_Nq, wrl, "wrl")->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

// A store of separate triangles built through the Euler operations: 13 elements each.
struct TriangleStore : nq_Operation {
  nq_DataBase db;
  explicit TriangleStore(int triangles) {
    setDataBase(&db);
    for (int t = 0; t < triangles; ++t) {
      const double x = t % 1000, y = t / 1000;
      nq_Vertex* a = makeVertex({x, y, 0});
      nq_Vertex* b = makeVertex({x + 1, y, 0});
      nq_Vertex* c = makeVertex({x, y + 1, 0});
      nq_Edge* ab = makeEdge(b, a);
      nq_Half* intoB = ab->getLeft()->getVertex() == b ? ab->getRight() : ab->getLeft();
      makeEdge(b, c, intoB, intoB->getMate());
      nq_Half* cIn = c->getOneHalf();
      nq_Half* aOut = a->getOneHalf();
      makeEdge(c, a, cIn->getMate(), cIn, aOut->getMate(), aOut);
      makeLoop(cIn->getMate());
    }
  }
};

void BM_NativeRoundTrip(benchmark::State& state) {
  static TriangleStore store(1000000 / 13);
  const int mode = static_cast<int>(state.range(0));
  const std::string path = folder() + "/store" + std::to_string(mode);
  for (auto _ : state) {
    nq_FileOutput out;
    out.setDataBase(&store.db);
    if (!out.write(path, mode)) std::abort();
    nq_DataBase back;
    nq_FileInput in;
    in.setDataBase(&back);
    if (!in.read(path)) std::abort();
    benchmark::DoNotOptimize(back.GetVNum());
  }
  state.counters["elements"] = store.db.GetVNum() + store.db.GetHNum() + store.db.GetENum() + store.db.GetLNum();
  state.counters["file_MB"] = fileMB(path);
}
BENCHMARK(BM_NativeRoundTrip)->Arg(NQ_DATA_TEXT)->Arg(NQ_DATA_BINARY)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
