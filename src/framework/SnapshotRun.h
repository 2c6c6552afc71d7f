#pragma once

#include <string>

class nqut_Application;

// Lets a program built on the framework save a picture of itself instead of running until its
// window closes: `program --snapshot FILE.png` draws a number of frames, writes the last one as
// PNG and ends the loop. Tests and the documentation's gallery run the examples this way.
//
//   int main(int argc, char** argv) {
//     nqut_SnapshotRun snapshot(argc, argv);
//     ...
//     while (app.update() && snapshot.keepRunning(app)) { ... }
//     return snapshot.exitCode();
//   }
class nqut_SnapshotRun {
 public:
  nqut_SnapshotRun(int argc, char** argv, int frames = 30);

  bool active() const { return !fileName_.empty(); }
  const std::string& fileName() const { return fileName_; }
  // Frames drawn so far in snapshot mode.
  int frame() const { return frame_; }

  // Call once per pass, after update. Always true when not active; in snapshot mode false once
  // the picture has been taken (or could not be), which ends the program's loop.
  bool keepRunning(nqut_Application& app);

  // 0, or 1 when the snapshot was asked for and not written.
  int exitCode() const { return failed_ ? 1 : 0; }

 private:
  std::string fileName_;
  int frames_;
  int frame_ = 0;
  bool failed_ = false;
};
