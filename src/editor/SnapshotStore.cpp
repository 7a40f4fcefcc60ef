/*
 * Holds each undo slot's picture in one of three forms: plain, packed in memory, or a file in the
 * spill folder, all guarded by mutex_. Put stores the picture plain, stamps it with a rising
 * sequence and calls Rebalance. Rebalance queues packing of all but the two newest pictures, then
 * a spill pass, on a one-thread pool. Pack installs its result only if the slot still holds the
 * same sequence. Get reads whichever form exists and does the unpacking outside the lock.
 */
#include "editor/SnapshotStore.h"

#include "platform/imaging/PictureCompression.h"
#include "platform/os/TextFiles.h"

#include <QDir>
#include <QFile>
#include <QMutexLocker>

#include <algorithm>

// A count below 1 still gives one slot.
SnapshotStore::SnapshotStore(int count) : entries_(static_cast<size_t>(std::max(1, count))) {
  // One packing at a time; each packs its bands on all cores.
  worker_.setMaxThreadCount(1);
}

SnapshotStore::~SnapshotStore() {
  // Waiting first means no queued Pack or spill pass touches the entries after they are gone.
  worker_.waitForDone();
  for (Entry& e : entries_) RemoveFile(e.file);
}

void SnapshotStore::SetSpillFolder(const QString& folder) {
  QMutexLocker lock(&mutex_);
  // The trailing '/' lets file names be appended directly when spilling.
  spillFolder_ = folder.isEmpty() || folder.endsWith('/') ? folder : folder + '/';
}

void SnapshotStore::RemoveFile(QString& file) {
  if (!file.isEmpty()) QFile::remove(file);
  file.clear();
}

void SnapshotStore::Put(int slot, const QImage& picture) {
  if (slot < 1 || slot > int(entries_.size())) return;
  QMutexLocker lock(&mutex_);
  Entry& e = entries_[size_t(slot - 1)];
  RemoveFile(e.file);
  // The fresh entry has sequence 0, so a Pack still running for the old picture finds no match and
  // drops its result. A null picture leaves the slot empty.
  e = Entry();
  if (!picture.isNull()) {
    e.plain = picture;
    e.sequence = ++sequence_;
  }
  Rebalance();
}

QImage SnapshotStore::Get(int slot) const {
  if (slot < 1 || slot > int(entries_.size())) return {};
  QMutexLocker lock(&mutex_);
  const Entry& e = entries_[size_t(slot - 1)];
  if (!e.plain.isNull()) return e.plain;
  // Copies of the shared pointer and the file name are taken under the lock. This keeps the packed
  // data alive through a concurrent Put while it is unpacked unlocked.
  const std::shared_ptr<const PackedPicture> packed = e.packed;
  const QString file = e.file;
  lock.unlock();
  if (packed) return UnpackPicture(*packed);
  if (file.isEmpty()) return {};
  // Unpacked straight from the mapped file: no copy of its bytes.
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly) || f.size() <= 0) return {};
  uchar* mapped = f.map(0, f.size());
  // If mapping fails, the whole file is read into memory instead.
  if (!mapped) return UnpackPicture(PackedPicture::FromBytes(f.readAll()));
  QImage picture = UnpackPicture(PackedPicture::FromBytes(QByteArray::fromRawData(reinterpret_cast<const char*>(mapped), f.size())));
  f.unmap(mapped);
  return picture;
}

// Zeroed sequences make any Pack still in flight discard its result.
void SnapshotStore::Clear() {
  QMutexLocker lock(&mutex_);
  for (Entry& e : entries_) {
    RemoveFile(e.file);
    e = Entry();
  }
}

void SnapshotStore::Rebalance() {
  // The newest pictures stay as they are; every older one still as it is gets packed.
  std::vector<quint64> sequences;
  for (const Entry& e : entries_)
    if (e.sequence) sequences.push_back(e.sequence);
  std::sort(sequences.rbegin(), sequences.rend());
  // Sequences sort newest first. With filled slots numbered 9, 8, 7, 6 and 5, the threshold is 8,
  // so 9 and 8 stay plain and 7, 6 and 5 get packed. With two or fewer filled slots the threshold
  // is 0 and nothing is packed.
  const quint64 oldestPlain = sequences.size() > size_t(kPlainPictures) ? sequences[kPlainPictures - 1] : 0;
  for (size_t i = 0; i < entries_.size(); ++i) {
    Entry& e = entries_[i];
    // The packing flag keeps a second pack from being queued for a picture already waiting.
    if (e.plain.isNull() || e.packing || e.sequence >= oldestPlain) continue;
    e.packing = true;
    // The task gets its own copy of the image, so packing runs without the lock.
    worker_.start([this, slot = int(i + 1), sequence = e.sequence, picture = e.plain] { Pack(slot, sequence, picture); });
  }
  // The spill pass is queued on every Put, even when nothing new is packed.
  worker_.start([this] {
    QMutexLocker lock(&mutex_);
    SpillBeyondBudget();
  });
}

void SnapshotStore::Pack(int slot, quint64 sequence, QImage picture) {
  auto packed = std::make_shared<const PackedPicture>(PackPicture(picture));
  picture = QImage();
  QMutexLocker lock(&mutex_);
  Entry& e = entries_[size_t(slot - 1)];
  if (e.sequence != sequence) return;  // the slot got another picture meanwhile
  e.packing = false;
  // When packing fails, the picture stays plain with packing cleared, so a later Rebalance queues
  // it again.
  if (packed->IsNull()) return;  // kept as it is
  e.packed = std::move(packed);
  e.plain = QImage();
  SpillBeyondBudget();
}

// Spilled entries add nothing to the total.
qint64 SnapshotStore::MemoryBytesLocked() const {
  qint64 total = 0;
  for (const Entry& e : entries_) {
    total += e.plain.sizeInBytes();
    if (e.packed) total += e.packed->Bytes();
  }
  return total;
}

void SnapshotStore::SpillBeyondBudget() {
  // Without a spill folder, everything stays in memory however large it grows.
  if (spillFolder_.isEmpty()) return;
  const Entry* newest = nullptr;
  for (const Entry& e : entries_)
    if (e.sequence && (!newest || e.sequence > newest->sequence)) newest = &e;
  if (!newest || newest->plain.isNull()) return;
  // For example, a newest 4000 x 3000 picture at 4 bytes per pixel is 48,000,000 bytes, giving a
  // budget of 192,000,000.
  const qint64 budget = kBudgetPictures * newest->plain.sizeInBytes();
  while (MemoryBytesLocked() > budget) {
    Entry* oldest = nullptr;
    for (Entry& e : entries_)
      if (e.packed && (!oldest || e.sequence < oldest->sequence)) oldest = &e;
    if (!oldest) return;
    const QString file = spillFolder_ + QStringLiteral("snapshot-%1.bin").arg(oldest->sequence);
    // If the folder cannot be made or the write fails, the entry stays in memory and the pass
    // stops.
    if (!QDir().mkpath(spillFolder_) || !WriteFileAtomically(file, oldest->packed->ToBytes(), WriteMode::Session)) return;
    oldest->file = file;
    oldest->packed.reset();
  }
}

qint64 SnapshotStore::MemoryBytes() const {
  QMutexLocker lock(&mutex_);
  return MemoryBytesLocked();
}

SnapshotStore::Census SnapshotStore::Count() const {
  QMutexLocker lock(&mutex_);
  Census c;
  for (const Entry& e : entries_) {
    // Each slot is counted once, in the first form found.
    if (!e.plain.isNull()) ++c.plain;
    else if (e.packed) ++c.packed;
    else if (!e.file.isEmpty()) ++c.spilled;
  }
  return c;
}

void SnapshotStore::WaitForPacking() const { worker_.waitForDone(); }
