// Materials and lights: a front row of spheres in preset materials and a back row that fades
// into linear fog, lit by the three kinds of light: the application's white directional light,
// a warm point light on the left and a blue spot light on the right.
//
// Keys 1, 2 and 3 switch the directional, point and spot light on and off; f switches the fog.
#include <cstdio>
#include <vector>

#include <nq/appearance/PresetMaterial.h>
#include <nq/framework/Application.h>
#include <nq/framework/CubicModel.h>
#include <nq/framework/SnapshotRun.h>
#include <nq/shape/Light.h>

namespace {

// A light is a shape; the model carrying it gives its position and direction, and the model's
// material its colours. Ambient adds to every lit surface, so keep it low.
void makeLight(nq_Model& model, nq_Light& light, double r, double g, double b) {
  model.setShape(&light);
  nq_Material colours;
  colours.setAmbient(0.0, 0.0, 0.0);
  colours.setDiffuse(r, g, b);
  colours.setSpecular(r, g, b);
  model.setMaterial(colours);
}

// Adds the light to the scene or takes it out.
void toggle(nqut_Application& app, nq_Model& light, bool& on) {
  on = !on;
  if (on) {
    app.addModel(&light);
  } else {
    app.removeModel(&light);
  }
}

}  // namespace

int main(int argc, char** argv) {
  nqut_SnapshotRun snapshot(argc, argv);
  nqut_Application app;  // this also gives the preset materials their values
  app.setWindowSize(640, 480);
  app.setBGColor(0.15, 0.15, 0.2);
  app.setCameraControl(true);
  app.getCamera().glPosition(0, 30, 140);
  app.getCamera().glFocus(0, 0, -40);

  // The presets are plain nq_Material values; setMaterial copies one into the model.
  const nq_Material* front[] = {&PresetCopper, &PresetBrass, &PresetGlossyRed, &PresetGlossyTeal,
                                &PresetMatteGray};
  const nq_Material* back[] = {&PresetDeepBlue, &PresetGlossyYellow, &PresetWhite, &PresetPink,
                               &PresetLeafGreen};
  std::vector<nqut_SphereModel> spheres(10);
  for (int i = 0; i < 10; ++i) {
    nqut_SphereModel& sphere = spheres[i];
    sphere.makeSphere(16, 11.0);
    sphere.setMaterial(i < 5 ? *front[i] : *back[i - 5]);
    sphere.glPosition(-56 + 28 * (i % 5), 0, i < 5 ? 0 : -160);
    app.addModel(&sphere);
  }

  // The application's directional light shines along its model's direction, (-1, -1, -1);
  // dim it so that the other two lights show.
  nq_Model& sun = app.getLightModel();
  sun.getMaterial()->setAmbDiff(0.45, 0.45, 0.45);

  // A point light shines in every direction from its position.
  nq_Light pointLight(NQ_LIGHT_POINT);
  nq_Model pointModel;
  makeLight(pointModel, pointLight, 1.0, 0.55, 0.1);
  pointModel.glPosition(-70, 25, 25);
  app.addModel(&pointModel);  // a model carrying a light goes into the scene's light list

  // A spot light shines along its model's direction within a cone of the cut-off angle.
  nq_Light spotLight(NQ_LIGHT_SPOT);
  spotLight.setSpotCutOff(0.3);  // radians
  spotLight.setSpotExponent(8);  // how fast it darkens towards the cone's edge
  nq_Model spotModel;
  makeLight(spotModel, spotLight, 0.3, 0.5, 1.0);
  spotModel.glPosition(56, 60, 30);
  spotModel.glFocus(56, 0, 0);
  app.addModel(&spotModel);

  // Linear fog between 130 and 360 units from the camera, in the background colour, so the
  // back row fades out.
  nq_Scene& scene = app.getScene();
  scene.setFogColor(0.15, 0.15, 0.2, 1.0);
  scene.setFogStartEnd(130, 360);
  scene.setFogMode(nq_Fog::NQ_FOG_LINEAR);
  std::printf("keys: 1 directional, 2 point, 3 spot light, f fog\n");

  app.open();
  bool sunOn = true, pointOn = true, spotOn = true;
  while (app.update() && snapshot.keepRunning(app)) {
    if (app.getKeyState('1') == NQUT_KEY_PRESSED) toggle(app, sun, sunOn);
    if (app.getKeyState('2') == NQUT_KEY_PRESSED) toggle(app, pointModel, pointOn);
    if (app.getKeyState('3') == NQUT_KEY_PRESSED) toggle(app, spotModel, spotOn);
    if (app.getKeyState('f') == NQUT_KEY_PRESSED) {
      const bool fogOn = scene.getFogMode() != nq_Fog::NQ_FOG_OFF;
      scene.setFogMode(fogOn ? nq_Fog::NQ_FOG_OFF : nq_Fog::NQ_FOG_LINEAR);
    }
  }
  for (nqut_SphereModel& sphere : spheres) app.removeModel(&sphere);
  app.removeModel(&pointModel);
  app.removeModel(&spotModel);
  return snapshot.exitCode();
}
