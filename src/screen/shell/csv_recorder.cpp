// DESCRIPTION: the CSV file a program's run fills as it goes (see csv_recorder.h).
#include "screen/shell/csv_recorder.h"

namespace shell {

CsvRecorder::CsvRecorder(std::string path, const DataFile& file)
    : out_(std::move(path)), attach_(file.attach) {
  out_.Write(file.header);
  out_.Checkpoint();
}

CsvRecorder::~CsvRecorder() { StopObserving(); }

void CsvRecorder::Observe() {
  attach_(this);
  observing_ = true;
}

void CsvRecorder::StopObserving() {
  if (!observing_) return;
  observing_ = false;
  attach_(nullptr);
}

void CsvRecorder::Append(const std::string& rows) {
  if (!out_.Ok()) return;
  out_.Write(rows);
  SayIfFailed();
}

void CsvRecorder::Checkpoint() {
  if (!out_.Ok()) return;
  out_.Checkpoint();
  SayIfFailed();
}

void CsvRecorder::SayIfFailed() {
  if (!out_.Ok() && onFailure_) onFailure_(*this);
}

bool CsvRecorder::Commit() {
  StopObserving();
  return out_.CommitAtCheckpoint();  // a unit still in progress, cut short by the end, is not kept
}

void CsvRecorder::Discard() {
  StopObserving();
  out_.Discard();
}

}  // namespace shell
