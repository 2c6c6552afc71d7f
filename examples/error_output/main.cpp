// The error reporter. A toolkit call that rejects its input does not throw: it reports its
// class, its method, an error code and a message to one process-wide reporter and returns a
// failure value, leaving the object as it was. What happens to the report depends on the
// reporter's output mode, which drops everything until the program chooses one:
//   NQ_ERR_NONE      (the start) dropped, not even queued
//   NQ_ERR_STDERR    written to standard error at once (NQ_ERR_STDOUT: standard output)
//   ..._QUEUE        kept until nq_FlushError writes the oldest one
//   NQ_ERR_BROWSER   a line pair in the "NQ Error Window", opened on first use
//   NQ_ERR_ALERT     an alert box; NQ_ERR_FILE a log file (nq_SetErrorLogFile)
//
// In the scene, the left box was asked to scale to 0 and refused, so it keeps its size; the
// right box scaled to a half. With the error window open, closing the main window does not end
// the program: close the error window too.
#include <cstdio>

#include <nq/appearance/PresetMaterial.h>
#include <nq/base/Error.h>
#include <nq/framework/Application.h>
#include <nq/framework/CubicModel.h>
#include <nq/framework/SnapshotRun.h>
#include <nq/window/ErrorBrowser.h>
#include <nq/window/TextListWindow.h>

int main(int argc, char** argv) {
  nqut_SnapshotRun snapshot(argc, argv);
  nqut_Application app;
  app.setWindowSize(640, 480);
  app.setBGColor(0.2, 0.1, 0.1);
  app.getCamera().glPosition(0, 0, 160);

  nqut_BlockModel refused, scaled;
  for (nqut_BlockModel* box : {&refused, &scaled}) {
    box->makeBlock(30, 30, 30);
    box->setSmoothShading(false);
    box->glAngle(0.5, 0.4, 0);
    app.addModel(box);
  }
  refused.setMaterial(PresetGlossyRed);
  refused.glMove(-25, 0, 0);
  scaled.setMaterial(PresetGlossyYellow);
  scaled.glMove(25, 0, 0);

  // 1. The reporter starts in NQ_ERR_NONE: the failure is only visible in the result.
  const bool result = refused.setScale(0.0);
  std::printf("setScale(0) returned %s, nothing was reported\n", result ? "true" : "false");

  // 2. Standard error, at once: "nq_MatrixAdmin::setScale -- ErrorCode 1" and the message.
  nq_SetErrorOutput(NQ_ERR_STDERR);
  refused.setScale(0.0);
  scaled.setScale(0.5);  // a call that succeeds reports nothing

  // 3. Queued: nothing is written until the program flushes, oldest report first.
  nq_SetErrorOutput(NQ_ERR_STDERR_QUEUE);
  refused.glFocus(refused.getPosition());  // looking at its own position: no direction
  refused.glUpvec(0, 0, 0);
  std::printf("two reports queued\n");
  std::fflush(stdout);
  while (nq_FlushError()) {
  }

  // 4. The error window. The value classes' Print methods write through the reporter too.
  nq_SetErrorOutput(NQ_ERR_BROWSER);
  refused.setScale(1e-9, NQ_AXIS_Y);
  PresetGlossyRed.Print(0, "PresetGlossyRed");

  // Reports may come from anywhere in the program; leave the window on for them.
  app.open();
  while (app.update() && snapshot.keepRunning(app)) {
  }
  if (nq_TextListWindow* window = nq_ErrorBrowser::window()) {
    std::printf("the error window holds %d lines, the first: %s\n", window->lineCount(),
                window->line(1).c_str());
  }
  app.removeModel(&refused);
  app.removeModel(&scaled);
  return snapshot.exitCode();
}
