#pragma once

#include <string>
#include <vector>

class nq_Material;
class nq_ParserData;
class nq_Vector;

// The file formats that shapes read and write live in a higher layer than the shapes. That
// layer installs its entry points here when it is linked (from a static initialiser); a shape's
// file operation calls the installed entry point, and answers as an unsupported format while
// none is installed. Every entry receives the shape it works on.
struct nq_FileFormats {
  bool (*readSMF)(nq_ParserData& shape, const std::string& fileName) = nullptr;
  bool (*readVRML)(nq_ParserData& shape, const std::string& fileName, bool materialMode,
                   bool merge) = nullptr;
  bool (*readSTL)(nq_ParserData& shape, const std::string& fileName, bool merge) = nullptr;
  bool (*readHRC)(nq_ParserData& shape, const std::string& fileName) = nullptr;
  bool (*readRDS)(nq_ParserData& shape, const std::string& fileName, bool merge) = nullptr;
  bool (*readDXF)(nq_ParserData& shape, const std::string& fileName, bool merge) = nullptr;
  bool (*readSRF)(nq_ParserData& shape, const std::string& fileName) = nullptr;
  bool (*readMQO)(nq_ParserData& shape, const std::string& fileName,
                  const std::string& objectName, int materialIndex, bool uvSplit,
                  bool materialMode) = nullptr;
  // MQO text held in memory.
  bool (*readMQOData)(nq_ParserData& shape, const std::string& buffer,
                      const std::string& objectName, int materialIndex, bool uvSplit,
                      bool materialMode) = nullptr;
  bool (*readD3DX)(nq_ParserData& shape, const std::string& fileName,
                   int materialIndex) = nullptr;

  bool (*writeVRML)(nq_ParserData& shape, const std::string& fileName,
                    const nq_Material* material, bool splitQuads) = nullptr;
  bool (*writeVRMLAnimated)(nq_ParserData& shape, const std::string& fileName,
                            const std::vector<double>& keyTimes,
                            const std::vector<nq_Vector>& keyPositions,
                            const nq_Material* material, bool splitQuads) = nullptr;
  bool (*writeSTL)(nq_ParserData& shape, const std::string& fileName) = nullptr;
  bool (*writeDXF)(nq_ParserData& shape, const std::string& fileName,
                   bool triangleAsThree) = nullptr;
  bool (*writeMQO)(nq_ParserData& shape, const std::string& fileName) = nullptr;
};

// Every non-null entry of `formats` replaces the installed one; null entries leave theirs, so
// several readers' libraries can each install their own formats.
void nq_InstallFileFormats(const nq_FileFormats& formats);
// The installed entry points (all null until a format library installs some).
const nq_FileFormats& nq_GetFileFormats();
