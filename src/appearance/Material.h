#pragma once

#include <string>

#include <nq/appearance/Color.h>
#include <nq/base/NumberArgs.h>
#include <nq/base/BaseObject.h>

// An OpenGL-style surface material. The alpha of all four colours always equals the material's
// own alpha: every colour setter overwrites it, and setAlpha rewrites it in all four.
class nq_Material : public nq_BaseObject {
 public:
  nq_Material();
  nq_Material(const nq_Material& other);
  nq_Material& operator=(const nq_Material& other);
  ~nq_Material() override = default;

  // Back to the defaults: alpha 1, ambient 0.3 grey, diffuse and emission black, specular 0.2
  // grey, shininess 17.
  void init();

  bool setAlpha(float a);
  bool setAlpha(double a) { return setAlpha(static_cast<float>(a)); }
  double getAlpha() const { return alpha_; }

  bool setAmbient(const nq_Color& c) { return setSlot(ambient_, c); }
  bool setAmbient(float r, float g, float b) { return ambient_.init(r, g, b, alpha_); }
  bool setAmbient(double r, double g, double b) { return ambient_.init(r, g, b, double(alpha_)); }
  template <typename R, typename G, typename B, nq_IfNumbers<R, G, B> = 0>
  bool setAmbient(R r, G g, B b) { return setAmbient(double(r), double(g), double(b)); }
  bool setDiffuse(const nq_Color& c) { return setSlot(diffuse_, c); }
  bool setDiffuse(float r, float g, float b) { return diffuse_.init(r, g, b, alpha_); }
  bool setDiffuse(double r, double g, double b) { return diffuse_.init(r, g, b, double(alpha_)); }
  template <typename R, typename G, typename B, nq_IfNumbers<R, G, B> = 0>
  bool setDiffuse(R r, G g, B b) { return setDiffuse(double(r), double(g), double(b)); }
  bool setEmission(const nq_Color& c) { return setSlot(emission_, c); }
  bool setEmission(float r, float g, float b) { return emission_.init(r, g, b, alpha_); }
  bool setEmission(double r, double g, double b) { return emission_.init(r, g, b, double(alpha_)); }
  template <typename R, typename G, typename B, nq_IfNumbers<R, G, B> = 0>
  bool setEmission(R r, G g, B b) { return setEmission(double(r), double(g), double(b)); }
  bool setSpecular(const nq_Color& c) { return setSlot(specular_, c); }
  bool setSpecular(float r, float g, float b) { return specular_.init(r, g, b, alpha_); }
  bool setSpecular(double r, double g, double b) { return specular_.init(r, g, b, double(alpha_)); }
  template <typename R, typename G, typename B, nq_IfNumbers<R, G, B> = 0>
  bool setSpecular(R r, G g, B b) { return setSpecular(double(r), double(g), double(b)); }
  // Diffuse first, then ambient, to the same values.
  bool setAmbDiff(const nq_Color& c);
  bool setAmbDiff(float r, float g, float b);
  bool setAmbDiff(double r, double g, double b);
  template <typename R, typename G, typename B, nq_IfNumbers<R, G, B> = 0>
  bool setAmbDiff(R r, G g, B b) { return setAmbDiff(double(r), double(g), double(b)); }

  bool setShininess(float s);
  bool setShininess(double s) { return setShininess(static_cast<float>(s)); }
  double getShininess() const { return shininess_; }

  // The material's own colour objects; the renderer reads their four floats in place.
  nq_Color* getAmbient() { return &ambient_; }
  nq_Color* getDiffuse() { return &diffuse_; }
  nq_Color* getEmission() { return &emission_; }
  nq_Color* getSpecular() { return &specular_; }
  const nq_Color* getAmbient() const { return &ambient_; }
  const nq_Color* getDiffuse() const { return &diffuse_; }
  const nq_Color* getEmission() const { return &emission_; }
  const nq_Color* getSpecular() const { return &specular_; }

  bool operator==(const nq_Material& other) const;
  bool operator!=(const nq_Material& other) const { return !(*this == other); }

  // One message-only report per line, each prefixed with `tabs` tab characters.
  void Print(int tabs = 0, const std::string& tag = std::string()) const;

 private:
  bool setSlot(nq_Color& slot, const nq_Color& c);

  float alpha_;
  nq_Color ambient_;
  nq_Color diffuse_;
  nq_Color emission_;
  nq_Color specular_;
  float shininess_;
};

// The material palette look-ups fall back on. The toolkit itself never changes it.
extern nq_Material DefaultMaterial;
