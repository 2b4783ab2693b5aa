// Every fixed text of the tool, as the CP932 (Shift-JIS) bytes it writes.
//
// Each text carries its readable UTF-8 form beside the bytes; a test re-encodes the UTF-8 form
// with CP932 and compares. Formats keep "\n" as written: the formatter writes each as CR LF.
#ifndef ZEPRA_TEXT_TEXTS_H_
#define ZEPRA_TEXT_TEXTS_H_

#include <span>
#include <string_view>

namespace zepra {

struct fixed_text {
  std::string_view sjis;    // the bytes written
  std::u8string_view utf8;  // the same text, readable

  constexpr operator std::string_view() const { return sjis; }
};

namespace texts {

// mode message, command n
extern const fixed_text kModePosts;
// mode message, command y
extern const fixed_text kModeYoubun;
// mode message, command b
extern const fixed_text kModeBytes;
// a command of any other letter
extern const fixed_text kBadCommand;
// a date argument not of the yy/mm/dd form
extern const fixed_text kBadDate;
// a start date after the end date
extern const fixed_text kReversedPeriod;
// the period, after both dates
extern const fixed_text kPeriod;
// the settings file cannot be opened
extern const fixed_text kSettingsMissing;
// the log file cannot be opened
extern const fixed_text kLogMissing;
// command y without youbun strings
extern const fixed_text kYoubunWarning;
// the previous rank file path
extern const fixed_text kPrevRankFile;
// the next rank file path
extern const fixed_text kNextRankFile;
// just before the scan
extern const fixed_text kScanStart;
// after the rank history step
extern const fixed_text kScanEnd;
// a rank or report file that cannot be written (standard error)
extern const fixed_text kCannotWrite;
// messages left out beyond 255 posters (standard error)
extern const fixed_text kPostersOverflow;
// zepra.dat, the log or the previous rank file cannot be read (standard error)
extern const fixed_text kCannotRead;
// a named previous rank file that is missing (standard error)
extern const fixed_text kPrevRankMissing;
// nothing tallied: the rank file is kept (standard error)
extern const fixed_text kNothingTallied;
// the usage text
extern const fixed_text kUsage;
// the answer to --version
extern const fixed_text kVersion;
// characters of a UTF-8 file that Shift-JIS lacks, read as 〓 (standard error)
extern const fixed_text kReplacedCharacters;
// standard output that could not be written, after everything else (standard error)
extern const fixed_text kStdoutCannotWrite;
// a rank or report file that would replace this run's log or zepra.dat (standard error)
extern const fixed_text kInputNotWritten;
// change mark 0: fell 4 or more places
extern const fixed_text kMarkFellFar;
// change mark 1: fell 1 to 3 places
extern const fixed_text kMarkFell;
// change mark 2: unchanged
extern const fixed_text kMarkSame;
// change mark 3: rose 1 to 3 places
extern const fixed_text kMarkRose;
// change mark 4: rose 4 or more places
extern const fixed_text kMarkRoseFar;
// change mark 5: new
extern const fixed_text kMarkNew;
// outside note, every poster listed
extern const fixed_text kNoteNone;
// outside note, some poster left out
extern const fixed_text kNoteOutside;
// plain layout, console header
extern const fixed_text kPlainHeader;
// plain layout, report file header
extern const fixed_text kPlainReportHeader;
// plain layout, separator
extern const fixed_text kPlainSeparator;
// plain layout, poster row
extern const fixed_text kPlainRow;
// plain layout, totals line
extern const fixed_text kPlainTotals;
// youbun layout, header
extern const fixed_text kYoubunHeader;
// youbun layout, separator
extern const fixed_text kYoubunSeparator;
// youbun layout, report file separator after the rows
extern const fixed_text kYoubunReportClosingSeparator;
// youbun layout, poster row
extern const fixed_text kYoubunRow;
// youbun layout, totals line
extern const fixed_text kYoubunTotals;
// bytes layout, header
extern const fixed_text kBytesHeader;
// bytes layout, separator
extern const fixed_text kBytesSeparator;
// bytes layout, poster row
extern const fixed_text kBytesRow;
// bytes layout, totals line
extern const fixed_text kBytesTotals;
// report file, period line
extern const fixed_text kReportPeriod;
// report file, title line: name and version
extern const fixed_text kTitleName;
// report file, title line: credit, ending in the table's last column
extern const fixed_text kTitleCredit;
// settings echo, ranking limit
extern const fixed_text kEchoRankLimit;
// settings echo, one skipped section
extern const fixed_text kEchoSkippedSection;
// settings echo, one skipped ID
extern const fixed_text kEchoSkippedId;
// settings echo, youbun list label after the line prefix
extern const fixed_text kEchoYoubunLabel;
// settings echo, inyou list label
extern const fixed_text kEchoInyouLabel;
// settings echo, youbun list continuation line
extern const fixed_text kEchoWrapWithPrefix;
// settings echo, one quoted item
extern const fixed_text kEchoItem;

// Every text above, once each, for the encoding test; a test checks that none is left out.
std::span<const fixed_text* const> all();

}  // namespace texts
}  // namespace zepra

#endif  // ZEPRA_TEXT_TEXTS_H_
