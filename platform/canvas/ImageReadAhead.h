#pragma once
// The start asks for its pictures one at a time, and each ask is answered only once its picture is decoded.
// So that the machine's other cores help, the first ask also hands the other files of its folder to worker
// threads, guessing that the next asks are for them. An ask takes the picture a worker has ready, waits for
// one a worker is decoding, and decodes itself one that no worker has begun. Whoever decodes it, every
// answer is LoadImageFile's own. Where there are no threads (the page), every ask decodes at once.
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/canvas/Image.h"

namespace platform {

class ImageReadAhead {
 public:
  // The workers a machine of this many cores is given: none on one core or in the page, at most three.
  static int WorkersFor(unsigned cores);

  explicit ImageReadAhead(int workers);
  ~ImageReadAhead();  // waits for the workers; what no ask took is dropped
  ImageReadAhead(const ImageReadAhead&) = delete;
  ImageReadAhead& operator=(const ImageReadAhead&) = delete;

  // As LoadImageFile(path).
  std::unique_ptr<Image> Load(const std::string& path);

 private:
  enum class JobState { Queued, Decoding, Done, Taken };
  struct Job {
    std::filesystem::path name;  // in the first ask's folder
    std::string path;            // as LoadImageFile reads it
    std::uintmax_t bytes = 0;    // the file's
    JobState state = JobState::Queued;
    std::unique_ptr<Image> image;
  };
  struct Workers;

  void Begin(const std::string& firstPath);
  void Work();

  int workerCount_;
  bool begun_ = false;
  std::mutex mutex_;
  std::condition_variable changed_;
  bool stopping_ = false;
  std::filesystem::path folder_;
  std::vector<Job> jobs_;      // fixed once begun: the workers point into it
  std::size_t heldBytes_ = 0;  // decoded and not yet taken
  std::unique_ptr<Workers> workers_;
};

}  // namespace platform
