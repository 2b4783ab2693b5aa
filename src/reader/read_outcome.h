// read_outcome: how a stage's reading of its file ended.
//
// A stage that reads a file through a reader returns read_error when the reader failed() (a
// read error stopped it before the end of the file): what it read is then not the file, and
// the driver ends the run without writing anything from it.
#ifndef ZEPRA_READER_READ_OUTCOME_H_
#define ZEPRA_READER_READ_OUTCOME_H_

namespace zepra {

enum class read_outcome { complete, read_error };

}  // namespace zepra

#endif  // ZEPRA_READER_READ_OUTCOME_H_
