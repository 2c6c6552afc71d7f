#include <nq/appearance/Material.h>

#include <cmath>

#include <nq/base/Error.h>

nq_Material DefaultMaterial;

nq_Material::nq_Material() : nq_BaseObject(NQ_OBJ_MATERIAL), alpha_(1.0f), shininess_(17.0f) {
  init();
}

nq_Material::nq_Material(const nq_Material& other)
    : nq_BaseObject(NQ_OBJ_MATERIAL),
      alpha_(other.alpha_),
      ambient_(other.ambient_),
      diffuse_(other.diffuse_),
      emission_(other.emission_),
      specular_(other.specular_),
      shininess_(other.shininess_) {}

nq_Material& nq_Material::operator=(const nq_Material& other) {
  if (this == &other) return *this;
  alpha_ = other.alpha_;
  ambient_ = other.ambient_;
  diffuse_ = other.diffuse_;
  emission_ = other.emission_;
  specular_ = other.specular_;
  shininess_ = other.shininess_;
  return *this;
}

void nq_Material::init() {
  // Alpha goes first because the colour setters below pass alpha_ on to each colour.
  setAlpha(1.0);
  setAmbient(0.3, 0.3, 0.3);
  setDiffuse(0.0, 0.0, 0.0);
  setEmission(0.0, 0.0, 0.0);
  setSpecular(0.2, 0.2, 0.2);
  setShininess(17.0);
}

bool nq_Material::setAlpha(float a) {
  // Checked before any write, so a refused alpha leaves alpha_ and the four colours in step.
  if (!nq_appearance::inUnitRange(a)) {
    nq_ReportError("nq_Material", "setAlpha", 1, "Alpha Value Error.");
    return false;
  }
  alpha_ = a;
  for (nq_Color* c : {&ambient_, &diffuse_, &emission_, &specular_}) {
    // The red, green and blue passed back were accepted before, so only alpha changes here.
    c->init(c->data()[0], c->data()[1], c->data()[2], a);
  }
  return true;
}

bool nq_Material::setSlot(nq_Color& slot, const nq_Color& c) {
  // The copy brings the alpha of c along; the next line replaces it. With alpha_ at 1, a colour of
  // alpha 0.5 ends up with 1.
  slot = c;
  return slot.setA(alpha_);
}

bool nq_Material::setAmbDiff(const nq_Color& c) {
  bool ok = setDiffuse(c);
  // The setter stands left of && so that ambient is still set when diffuse was refused.
  return setAmbient(c) && ok;
}

bool nq_Material::setAmbDiff(float r, float g, float b) {
  bool ok = setDiffuse(r, g, b);
  return setAmbient(r, g, b) && ok;
}

bool nq_Material::setAmbDiff(double r, double g, double b) {
  bool ok = setDiffuse(r, g, b);
  return setAmbient(r, g, b) && ok;
}

bool nq_Material::setShininess(float s) {
  if (!nq_appearance::inShininessRange(s)) {
    nq_ReportError("nq_Material", "setShininess", 1, "Shininess Value Error.");
    return false;
  }
  shininess_ = s;
  return true;
}

bool nq_Material::operator==(const nq_Material& other) const {
  const float tolerance = 0.0001f;
  return std::fabs(alpha_ - other.alpha_) < tolerance &&
         std::fabs(shininess_ - other.shininess_) < tolerance && ambient_ == other.ambient_ &&
         diffuse_ == other.diffuse_ && emission_ == other.emission_ && specular_ == other.specular_;
}

namespace {
void printColorLine(const std::string& tabs, const char* name, const nq_Color& c) {
  nq_PrintError("%s\t%s = (%g, %g, %g, %g);", tabs.c_str(), name, c.getR(), c.getG(), c.getB(),
                c.getA());
}
}  // namespace

void nq_Material::Print(int tabs, const std::string& tag) const {
  // A negative count must become 0 here, since the string constructor would convert it to a huge
  // unsigned length.
  const std::string prefix(tabs > 0 ? tabs : 0, '\t');
  if (tag.empty()) {
    nq_PrintError("%sMat = {", prefix.c_str());
  } else {
    nq_PrintError("%sMat[%s] = {", prefix.c_str(), tag.c_str());
  }
  nq_PrintError("%s\talpha = %g;", prefix.c_str(), getAlpha());
  printColorLine(prefix, "amb", ambient_);
  printColorLine(prefix, "diff", diffuse_);
  printColorLine(prefix, "spec", specular_);
  printColorLine(prefix, "emis", emission_);
  nq_PrintError("%s\tshini = %g;", prefix.c_str(), getShininess());
  nq_PrintError("%s}", prefix.c_str());
}
