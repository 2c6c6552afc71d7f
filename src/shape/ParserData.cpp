#include <nq/shape/ParserData.h>

#include <nq/base/Error.h>

namespace {
bool notSupported(const char* function) {
  nq_ReportError("nq_ParserData", function, 1, "Format Not Supported.");
  return false;
}
}  // namespace

nq_ParserData::~nq_ParserData() = default;

bool nq_ParserData::readSMFFile(const std::string&) { return notSupported("readSMFFile"); }

bool nq_ParserData::readVRMLFile(const std::string&, bool, bool) {
  return notSupported("readVRMLFile");
}

bool nq_ParserData::readSTLFile(const std::string&, bool) { return notSupported("readSTLFile"); }

bool nq_ParserData::readHRCFile(const std::string&) { return notSupported("readHRCFile"); }

bool nq_ParserData::readRDSFile(const std::string&, bool) { return notSupported("readRDSFile"); }

bool nq_ParserData::readDXFFile(const std::string&, bool) { return notSupported("readDXFFile"); }

bool nq_ParserData::readMQOFile(const std::string&, const std::string&, int, bool, bool) {
  return notSupported("readMQOFile");
}

bool nq_ParserData::writeVRMLFile(const std::string&, const nq_Material*, bool) {
  return notSupported("writeVRMLFile");
}

bool nq_ParserData::writeVRMLFile(const std::string&, const std::vector<double>&,
                                  const std::vector<nq_Vector>&, const nq_Material*, bool) {
  return notSupported("writeVRMLFile");
}

bool nq_ParserData::writeSTLFile(const std::string&) { return notSupported("writeSTLFile"); }

bool nq_ParserData::writeDXFFile(const std::string&, bool) { return notSupported("writeDXFFile"); }
