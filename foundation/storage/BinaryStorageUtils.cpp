/*
 * Keeps each text in a file of its own, named by its key, below one process-wide folder. SetString
 * and GetString both start in FileFor, which checks the key and then the folder and signals a
 * refusal with an empty path. A write puts a header and the bytes into a temporary file and
 * renames it over the old one. A read loads the whole file and accepts it only when the header's
 * length matches the bytes after it. SetDataFolder must run before either.
 */
#include "foundation/storage/BinaryStorageUtils.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/core/Log.h"
#include "foundation/core/StaticRegistry.h"

namespace ropefall {

namespace {
constexpr const char* kTag = "BinaryStorage";
// File form: the magic, then the text's length as 8 little-endian bytes, then its bytes.
constexpr std::string_view kMagic = "RFBS\x01";

// The static is built on the first call, which also registers the reset. That lambda calls
// Folder() again, so it must not run while this initialisation is still in progress.
std::filesystem::path& Folder() {
  static std::filesystem::path folder = [] {
    StaticRegistry::Register("BinaryStorageUtils.folder", [] { Folder().clear(); });
    return std::filesystem::path();
  }();
  return folder;
}

// Keeps a refused key readable in the log even when it holds control bytes.
std::string Printable(std::string_view key) {
  std::string out;
  for (char c : key) {
    const auto u = static_cast<unsigned char>(c);
    // The unsigned cast keeps bytes from 0x80 up out of this branch, so UTF-8 text passes
    // unchanged, while 0x1B becomes \x1b.
    if (u < 0x20 || u == 0x7F) {
      static constexpr char kHex[] = "0123456789abcdef";
      out += "\\x";
      out += kHex[u >> 4];
      out += kHex[u & 0xF];
    } else {
      out += c;
    }
  }
  return out;
}

std::filesystem::path FileFor(const std::string& key, const char* action) {
  const std::string problem = BinaryStorageUtils::KeyProblem(key);
  if (!problem.empty()) {
    eng::Log::Error(kTag, std::string("refused to ") + action + " the key \"" + Printable(key) +
                              "\": " + problem);
    return {};
  }
  if (Folder().empty()) {
    eng::Log::Error(kTag,
                    std::string("cannot ") + action + " \"" + key + "\": no data folder was set");
    return {};
  }
  return Folder() / key;
}
}  // namespace

void BinaryStorageUtils::SetDataFolder(std::filesystem::path folder) {
  Folder() = std::move(folder);
}
const std::filesystem::path& BinaryStorageUtils::DataFolder() { return Folder(); }
void BinaryStorageUtils::Reset() { Folder().clear(); }

std::string BinaryStorageUtils::KeyProblem(std::string_view key) {
  if (key.empty()) return "it is empty";
  if (key == "." || key == "..") return "it names a folder";
  if (key.find_first_of("/\\") != std::string_view::npos) return "it holds a path separator";
  if (key.find("..") != std::string_view::npos) return "it holds \"..\"";
  if (key.find('\0') != std::string_view::npos) return "it holds a NUL byte";
  return {};
}

bool BinaryStorageUtils::SetString(const std::string& key, std::string_view data) {
  const std::filesystem::path file = FileFor(key, "write");
  if (file.empty()) return false;
  std::error_code ec;
  // The error code is not looked at here: if the folder is still missing, the stream below fails
  // to open and that is what gets logged.
  std::filesystem::create_directories(Folder(), ec);
  std::filesystem::path temp = file;
  temp += ".tmp";
  {
    // The stream lives in its own block so that it is closed before the rename; Windows can refuse
    // to rename an open file.
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    uint64_t length = data.size();
    char size[8];
    // Lowest byte first whatever the machine's byte order: a length of 300 (0x12C) is stored as 2C
    // 01 and six zero bytes.
    for (int i = 0; i < 8; ++i) size[i] = static_cast<char>((length >> (8 * i)) & 0xFF);
    out.write(kMagic.data(), static_cast<std::streamsize>(kMagic.size()));
    out.write(size, sizeof size);
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
    // Pushes buffered bytes out now, so a full disk shows in the stream state tested next and not
    // after the rename.
    out.flush();
    if (!out) {
      eng::Log::Error(kTag, "cannot write " + temp.string());
      out.close();
      std::filesystem::remove(temp, ec);
      return false;
    }
  }
  std::filesystem::rename(temp, file, ec);
  if (ec) {
    eng::Log::Error(kTag, "cannot replace " + file.string() + ": " + ec.message());
    std::filesystem::remove(temp, ec);
    return false;
  }
  return true;
}

std::string BinaryStorageUtils::GetString(const std::string& key, const std::string& defaultData) {
  const std::filesystem::path file = FileFor(key, "read");
  if (file.empty()) return defaultData;
  std::ifstream in(file, std::ios::binary);
  // A file that cannot be opened counts as not stored, so the default is returned without a log
  // line.
  if (!in) return defaultData;
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const size_t header = kMagic.size() + 8;
  uint64_t length = 0;
  if (bytes.size() >= header && bytes.compare(0, kMagic.size(), kMagic) == 0) {
    for (int i = 0; i < 8; ++i)
      length |= static_cast<uint64_t>(
                    static_cast<unsigned char>(bytes[kMagic.size() + static_cast<size_t>(i)]))
                << (8 * i);
    // Refuses a file cut short as well as one with extra bytes. A three-byte text makes a file of
    // 5 + 8 + 3 = 16 bytes.
    if (length == bytes.size() - header) return bytes.substr(header);
  }
  eng::Log::Error(kTag, "the file of \"" + key + "\" is not a stored text; the default is used");
  return defaultData;
}

}  // namespace ropefall
