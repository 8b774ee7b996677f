/*
 * Both ways of reading check the name, open it, then measure the descriptor, so size and bytes
 * come from the same file. One copies into a vector, the other hands back a view that lasts until
 * its owner is destroyed.
 */
#include "platform/system/Files.h"

#include <cerrno>
#include <limits>

#include "platform/system/FileCalls.h"

namespace platform {

namespace {

// Closes the descriptor on every return path; copying is barred because two owners would close it
// twice.
struct OpenFile {
  int descriptor = -1;
  explicit OpenFile(int opened) : descriptor(opened) {}
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  ~OpenFile() {
    if (descriptor >= 0) CloseFile(descriptor);
  }
};

}  // namespace

bool ReadWholeFile(const std::string& path, std::size_t limit, std::vector<std::uint8_t>& bytes) {
  if (!IsRegularFile(path)) return false;
  const OpenFile file{OpenForReading(path)};
  if (file.descriptor < 0) return false;
  // Checked again on what was opened: the name may have been swapped since.
  std::uintmax_t size = 0;
  if (!RegularFileSize(file.descriptor, size) || size > limit) return false;
  // From here on a failure leaves bytes resized and perhaps partly filled, so go by the result.
  bytes.resize(static_cast<std::size_t>(size));
  std::size_t done = 0;
  // One read may give less than was asked: 100 bytes may come as 60, then 40. An empty file skips
  // the loop and succeeds.
  while (done < bytes.size()) {
    const long got = ReadSome(file.descriptor, bytes.data() + done, bytes.size() - done);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;  // shrank while read: not the file that was measured
    done += static_cast<std::size_t>(got);
  }
  return true;
}

std::unique_ptr<MappedFile> MappedFile::Open(const std::string& path) {
  if (!IsRegularFile(path)) return nullptr;
  const OpenFile file{OpenForReading(path)};
  if (file.descriptor < 0) return nullptr;
  std::uintmax_t size = 0;
  if (!RegularFileSize(file.descriptor, size) || size == 0 || size > std::numeric_limits<std::size_t>::max()) {
    return nullptr;
  }
  const auto bytes = static_cast<std::size_t>(size);
  const void* view = MapForReading(file.descriptor, bytes);
  if (view == nullptr) return nullptr;
  return std::unique_ptr<MappedFile>(new MappedFile(view, bytes));
}

MappedFile::~MappedFile() { Unmap(view, size); }

}  // namespace platform
