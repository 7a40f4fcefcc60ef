#pragma once
// The work behind one row of a folder's picture list, as a plain routine that runs on any thread:
// the picture file is read once, its working copy is made from those bytes in the work folder and
// its list thumbnail (the latest and the numbered one) from the working copy's bytes. The editor
// runs it for every picture of a folder on all cores (OrderedJobs) and only adds the rows.

#include <QString>

#include "platform/os/Result.h"

#include <condition_variable>
#include <mutex>

// Holds back jobs whose pictures would together take more memory than a limit; a job alone always
// runs, however large its picture. A folder is listed within kListingMemory.
class MemoryGate {
 public:
  explicit MemoryGate(qint64 limit) : limit_(limit) {}
  void Acquire(qint64 bytes);
  void Release(qint64 bytes);

 private:
  const qint64 limit_;
  qint64 used_ = 0;
  std::mutex mutex_;
  std::condition_variable freed_;
};

inline constexpr qint64 kListingMemory = qint64(1) << 30;

struct ListedPicture {
  QString fileName;     // in the listed folder
  bool made = false;    // the working copy exists
  QString workingPath;  // the working copy
  QString thumbPath;    // its numbered thumbnail (empty when none could be made)
  Failure failure;      // why no working copy could be made (Reason::NothingToOpen: not worth a message)
  bool partlyRead = false;  // only the first part of the picture could be read
};

// Makes the working copy of `folder` + `fileName` in `workDir` and its thumbnails (long edge
// `edge`) in `thumbDir`. `gate` may be null.
ListedPicture MakeListedPicture(const QString& folder, const QString& fileName, const QString& workDir,
                                const QString& thumbDir, int edge, MemoryGate* gate);

// Removes what MakeListedPicture made (a run that was aborted before the row was added).
void RemoveListedPicture(const ListedPicture& picture, const QString& thumbDir);
