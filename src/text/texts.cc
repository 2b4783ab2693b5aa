// The fixed texts: CP932 bytes with their UTF-8 form.
#include "text/texts.h"

#include "text/version.h"

// The first line of the usage text is laid out for a name of 15 bytes: a version "x.yy".
static_assert(sizeof("zepra.exe v" ZEPRA_VERSION_SHORT) - 1 == 15);

namespace zepra::texts {

const fixed_text kModePosts = {"\x8F\x91\x82\xAB\x8D\x9E\x82\xDD\x90\x94\x82\xCC\x82\xDD\x82\xC5\n",
                               u8"書き込み数のみで\n"};
const fixed_text kModeYoubun = {
    "\x8F\x91\x82\xAB\x8D\x9E\x82\xDD\x90\x94\x82\xC6\x97"
    "d\x95\xAA\x82\xC5\n",
    u8"書き込み数と妖分で\n"};
const fixed_text kModeBytes = {
    "\x8F\x91\x82\xAB\x8D\x9E\x82\xDD\x90\x94\x82\xC6\x8F\x91\x82\xAB\x8D\x9E\x82\xDD"
    "Byte\x90\x94\x82\xC5\n",
    u8"書き込み数と書き込みByte数で\n"};
const fixed_text kBadCommand = {
    "\x83R\x83}"
    "\x83\x93\x83h\x82\xAA\x90\xB3\x82\xB5\x82\xAD\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1\x81"
    "B\n",
    u8"コマンドが正しくありません。\n"};
const fixed_text kBadDate = {
    "\x93\xFA\x95t %s \x82\xAA\x90\xB3\x82\xB5\x82\xAD\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1\x81"
    "Byy/mm/dd "
    "\x82\xCC\x8C`\x82\xC5\x8Ew\x92\xE8\x82\xB5\x82\xC4\x82\xAD\x82\xBE\x82\xB3\x82\xA2\x81"
    "B\n",
    u8"日付 %s が正しくありません。yy/mm/dd の形で指定してください。\n"};
const fixed_text kReversedPeriod = {
    "\x8FW\x8Cv\x8AJ\x8En\x93\xFA %s \x82\xAA\x8FW\x8Cv\x8FI\x97\xB9\x93\xFA %s "
    "\x82\xE6\x82\xE8\x8C\xE3\x82\xC5\x82\xB7\x81"
    "B\n",
    u8"集計開始日 %s が集計終了日 %s より後です。\n"};
const fixed_text kPeriod = {
    "%4d/%s/%s \x81` %4d/%s/%s "
    "\x82\xCC\x8F\x91\x82\xAB\x8D\x9E\x82\xDD\x82\xF0\x8FW\x8Cv\x82\xB5\x82\xDC\x82\xB7\x81"
    "B\n\n",
    u8"%4d/%s/%s ～ %4d/%s/%s の書き込みを集計します。\n\n"};
const fixed_text kSettingsMissing = {
    "%s\x82\xAA\x8C\xA9\x82\xC2\x82\xA9\x82\xE8\x82\xDC\x82\xB9\x82\xF1\x81"
    "B_o\xDB=\xCA\xDF\xC0\n",
    u8"%sが見つかりません。_oﾛ=ﾊﾟﾀ\n"};
const fixed_text kLogMissing = {
    "%s\x82\xAA\x8C\xA9\x82\xC2\x82\xA9\x82\xE8\x82\xDC\x82\xB9\x82\xF1\x81"
    "B(T_T)\xBC\xB8\xBC\xB8\n",
    u8"%sが見つかりません。(T_T)ｼｸｼｸ\n"};
const fixed_text kYoubunWarning = {
    "youbun="
    "\x82\xAA\x8Ew\x92\xE8\x82\xB3\x82\xEA\x82\xC4\x82\xA2\x82\xC8\x82\xA2\x82\xCC\x82\xC5\x97"
    "d\x95\xAA\x82\xCD\x8FW\x8Cv\x82\xB5\x82\xDC\x82\xB9\x82\xF1\x81"
    "B\n",
    u8"youbun=が指定されていないので妖分は集計しません。\n"};
const fixed_text kPrevRankFile = {
    "\x93\xC7\x82\xDD\x8D\x9E\x82\xDD\xD7\xDD\xB7\xDD\xB8\xDE\xCC\xA7\xB2\xD9\x81"
    "F%s\n",
    u8"読み込みﾗﾝｷﾝｸﾞﾌｧｲﾙ：%s\n"};
const fixed_text kNextRankFile = {
    "\x8F\x91\x82\xAB\x8D\x9E\x82\xDD\xD7\xDD\xB7\xDD\xB8\xDE\xCC\xA7\xB2\xD9\x81"
    "F%s\n",
    u8"書き込みﾗﾝｷﾝｸﾞﾌｧｲﾙ：%s\n"};
const fixed_text kScanStart = {"\n\x8F\x91\x82\xAB\x8D\x9E\x82\xDD\x8FW\x8Cv\x92\x86\n",
                               u8"\n書き込み集計中\n"};
const fixed_text kScanEnd = {"\x8F\x91\x82\xAB\x8D\x9E\x82\xDD\x8FW\x8Cv\x8FI\x97\xB9(^_^)\n",
                             u8"書き込み集計終了(^_^)\n"};
const fixed_text kCannotWrite = {
    "%s\x82\xC9\x8F\x91\x82\xAB\x8D\x9E\x82\xDF\x82\xDC\x82\xB9\x82\xF1\x81"
    "B\n",
    u8"%sに書き込めません。\n"};
const fixed_text kPostersOverflow = {
    "\x93\x8A\x8D"
    "e\x8E\xD2\x90\x94\x82\xAA\x8F\xE3\x8C\xC0\x82\xCC"
    "255\x90l\x82\xF0\x92\xB4\x82\xA6\x82\xBD\x82\xBD\x82\xDF\x81"
    "A%"
    "lu\x8C\x8F\x82\xCC\x8F\x91\x82\xAB\x8D\x9E\x82\xDD\x82\xF0\x8FW\x8Cv\x82\xB5\x82\xC4\x82\xA2"
    "\x82\xDC\x82\xB9\x82\xF1\x81"
    "B\n",
    u8"投稿者数が上限の255人を超えたため、%lu件の書き込みを集計していません。\n"};
const fixed_text kCannotRead = {
    "%s\x82\xF0\x93\xC7\x82\xDD\x8D\x9E\x82\xDF\x82\xDC\x82\xB9\x82\xF1\x81"
    "B\n",
    u8"%sを読み込めません。\n"};
const fixed_text kPrevRankMissing = {
    "\x91O\x89\xF1\x82\xCC\x83\x89\x83\x93\x83L\x83\x93\x83O\x83t\x83@\x83"
    "C\x83\x8B %s \x82\xAA\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1\x81"
    "B\x91S\x88\xF5\x82\xF0 \x81\x9B \x82\xC6\x82\xB5\x82\xDC\x82\xB7\x81"
    "B\n",
    u8"前回のランキングファイル %s がありません。全員を ○ とします。\n"};
const fixed_text kNothingTallied = {
    "\x8A\xFA\x8A\xD4\x93\xE0\x82\xCC\x8F\x91\x82\xAB\x8D\x9E\x82\xDD\x82\xAA 0 \x8C\x8F\x82\xC8\x82"
    "\xCC\x82\xC5 %s \x82\xCD\x8DX\x90V\x82\xB5\x82\xDC\x82\xB9\x82\xF1\x81"
    "B\x83\x8D\x83O\x82\xC6\x8A\xFA\x8A\xD4\x82\xF0\x8Am\x82\xA9\x82\xDF\x82\xC4\x82\xAD\x82\xBE\x82"
    "\xB3\x82\xA2\x81"
    "B\n",
    u8"期間内の書き込みが 0 件なので %s は更新しません。ログと期間を確かめてください。\n"};
const fixed_text kUsage = {
    "zepra.exe v" ZEPRA_VERSION_SHORT
    "                         (c) zepra developers\n\nusage : zepra.exe command "
    "file_name start_date end_date [rank_file_name]\n\n        command          n       "
    "\x8F\x91\x82\xAB\x8D\x9E\x82\xDD\x90\x94\x82\xCC\x82\xDD\x82\xF0\x8FW\x8Cv\n                  "
    "       y       \x8F\x91\x82\xAB\x8D\x9E\x82\xDD\x90\x94\x82\xF0\x97"
    "d\x95\xAA\x82\xF0\x8FW\x8Cv\n                         b       "
    "\x8F\x91\x82\xAB\x8D\x9E\x82\xDD\x90\x94\x82\xC6\x8F\x91\x82\xAB\x8D\x9E\x82\xDD"
    "byte\x90\x94\x82\xF0\x8FW\x8Cv\n        file_name                "
    "\x93\xC7\x82\xDD\x8D\x9E\x82\xDD\x83\x8D\x83O\x83t\x83@\x83"
    "C\x83\x8B\x96\xBC\n        start_date               \x8FW\x8Cv\x8AJ\x8En\x93\xFA\n        "
    "end_date                 \x8FW\x8Cv\x8FI\x97\xB9\x93\xFA\n       *rank_file_name           "
    "\x93\xC7\x82\xDD\x8D\x9E\x82\xDD\x83\x89\x83\x93\x83L\x83\x93\x83O\x94\xE4\x8Ar\x83t\x83@\x83"
    "C\x83\x8B\x96\xBC\n\n        *\x82\xCD\x8F\xC8\x97\xAA\x89\xC2\x82\xC5\x82\xB7\x81"
    "B\n        \x83\x8D\x83O\x82\xC6 zepra.dat \x82\xCD Shift-JIS \x82\xC5\x82\xE0 UTF-8 "
    "\x82\xC5\x82\xE0\x93\xC7\x82\xDF\x82\xDC\x82\xB7\x81"
    "B\n        \x89\xFC\x8Ds\x82\xCD CR LF \x82\xC5\x82\xE0 LF "
    "\x82\xC5\x82\xE0\x93\xC7\x82\xDF\x82\xDC\x82\xB7\x81"
    "B\n\nexample : zepra.exe n pzn0405.log 97/03/26 97/04/05 plazoni\n",
    u8"zepra.exe v" ZEPRA_VERSION_SHORT
    u8"                         (c) zepra developers\n\nusage : zepra.exe command "
    u8"file_name start_date end_date [rank_file_name]\n\n        command          n       "
    u8"書き込み数のみを集計\n                         y       書き込み数を妖分を集計\n             "
    u8"            b       書き込み数と書き込みbyte数を集計\n        file_name                "
    u8"読み込みログファイル名\n        start_date               集計開始日\n        end_date       "
    u8"          集計終了日\n       *rank_file_name           読み込みランキング比較ファイル名\n\n "
    u8"       *は省略可です。\n        ログと zepra.dat は Shift-JIS でも UTF-8 でも読めます。\n"
    u8"        改行は CR LF でも LF でも読めます。\n\n"
    u8"example : zepra.exe n pzn0405.log 97/03/26 97/04/05 plazoni\n"};
const fixed_text kVersion = {"zepra " ZEPRA_VERSION "\n", u8"zepra " ZEPRA_VERSION "\n"};
const fixed_text kReplacedCharacters = {
    "%s \x82\xCC %llu \x95\xB6\x8E\x9A\x82\xCD Shift-JIS "
    "\x82\xC9\x82\xC8\x82\xA2\x82\xCC\x82\xC5 \x81\xAC "
    "\x82\xC6\x82\xB5\x82\xC4\x93\xC7\x82\xDD\x82\xDC\x82\xB5\x82\xBD\x81"
    "B\n",
    u8"%s の %llu 文字は Shift-JIS にないので 〓 として読みました。\n"};
const fixed_text kStdoutCannotWrite = {
    "\x95W\x8F\x80\x8Fo\x97\xCD\x82\xC9\x8F\x91\x82\xAB\x8D\x9E\x82\xDF\x82\xDC\x82\xB9\x82\xF1\x81"
    "B\n",
    u8"標準出力に書き込めません。\n"};
const fixed_text kInputNotWritten = {
    "%s \x82\xCD\x93\xC7\x82\xDD\x8D\x9E\x82\xF1\x82\xBE\x83t\x83@\x83"
    "C\x83\x8B\x82\xC8\x82\xCC\x82\xC5\x8F\x91\x82\xAB\x8D\x9E\x82\xDD\x82\xDC\x82\xB9\x82\xF1\x81"
    "B\n",
    u8"%s は読み込んだファイルなので書き込みません。\n"};
const fixed_text kMarkFellFar = {"\x81\xA5", u8"▼"};
const fixed_text kMarkFell = {"\x81\xAB", u8"↓"};
const fixed_text kMarkSame = {"\x81\xA8", u8"→"};
const fixed_text kMarkRose = {"\x81\xAA", u8"↑"};
const fixed_text kMarkRoseFar = {"\x81\xA3", u8"▲"};
const fixed_text kMarkNew = {"\x81\x9B", u8"○"};
const fixed_text kNoteNone = {"                    ", u8"                    "};
const fixed_text kNoteOutside = {
    "(\x83\x89\x83\x93\x83L\x83\x93\x83O\x8AO\x82\xE0\x8A\xDC\x82\xDE)", u8"(ランキング外も含む)"};
const fixed_text kPlainHeader = {"  Rank  IDnumber    Handle Name      Wri + Res = Sum   \n",
                                 u8"  Rank  IDnumber    Handle Name      Wri + Res = Sum   \n"};
const fixed_text kPlainReportHeader = {
    "  Rank  ID number   Handle Name      Wri + Res = Sum   \n",
    u8"  Rank  ID number   Handle Name      Wri + Res = Sum   \n"};
const fixed_text kPlainSeparator = {"-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-\n",
                                    u8"-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-\n"};
const fixed_text kPlainRow = {"%s %2d   %s    %s  %4ld  %4ld  %4ld   \n",
                              u8"%s %2d   %s    %s  %4ld  %4ld  %4ld   \n"};
const fixed_text kPlainTotals = {"  \x91\x8D\x8Cv%s          %4ld  %4ld  %4ld   \n\n",
                                 u8"  総計%s          %4ld  %4ld  %4ld   \n\n"};
const fixed_text kYoubunHeader = {
    "  Rank \x97"
    "dRank IDnumber  Handle Name     Wri + Res = Sum  \x97"
    "d\x95\xAA  \x97"
    "d\x95\xAA/Atc\n",
    u8"  Rank 妖Rank IDnumber  Handle Name     Wri + Res = Sum  妖分  妖分/Atc\n"};
const fixed_text kYoubunSeparator = {
    "-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-\n",
    u8"-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-\n"};
const fixed_text kYoubunReportClosingSeparator = {
    "-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=/\n",
    u8"-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=-=/\n"};
const fixed_text kYoubunRow = {"%s %2d  %s %2d  %s  %s %4ld  %4ld  %4ld %5ld   %6.3f \n",
                               u8"%s %2d  %s %2d  %s  %s %4ld  %4ld  %4ld %5ld   %6.3f \n"};
const fixed_text kYoubunTotals = {
    "  \x91\x8D\x8Cv%s             %4ld  %4ld  %4ld %5ld   %6.3f \n\n",
    u8"  総計%s             %4ld  %4ld  %4ld %5ld   %6.3f \n\n"};
const fixed_text kBytesHeader = {
    " Rank BtsRank  IDnumber  Handle Name      Wri + Res = Sum   Bytes  Bts/Atc\n",
    u8" Rank BtsRank  IDnumber  Handle Name      Wri + Res = Sum   Bytes  Bts/Atc\n"};
const fixed_text kBytesSeparator = {
    "/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-\n",
    u8"/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-/-\n"};
const fixed_text kBytesRow = {"%s %2d   %s %2d  %s  %s  %4ld  %4ld  %4ld %7ld  %6.1f \n",
                              u8"%s %2d   %s %2d  %s  %s  %4ld  %4ld  %4ld %7ld  %6.1f \n"};
const fixed_text kBytesTotals = {
    "  \x91\x8D\x8Cv%s               %4ld  %4ld  %4ld %7ld  %6.1f \n\n",
    u8"  総計%s               %4ld  %4ld  %4ld %7ld  %6.1f \n\n"};
const fixed_text kReportPeriod = {
    "%4d/%s/%s \x81` %4d/%s/%s "
    "\x82\xCC\x8F\x91\x82\xAB\x8D\x9E\x82\xDD\x83\x89\x83\x93\x83L\x83\x93\x83O\x82\xC5\x82\xB7\x81"
    "B(^^)/\n\n",
    u8"%4d/%s/%s ～ %4d/%s/%s の書き込みランキングです。(^^)/\n\n"};
const fixed_text kTitleName = {"zepra.exe v" ZEPRA_VERSION_SHORT,
                               u8"zepra.exe v" ZEPRA_VERSION_SHORT};
const fixed_text kTitleCredit = {"(c) zepra developers", u8"(c) zepra developers"};
const fixed_text kEchoRankLimit = {"ranking limit = %2d\n", u8"ranking limit = %2d\n"};
const fixed_text kEchoSkippedSection = {"skipped section %2d\n", u8"skipped section %2d\n"};
const fixed_text kEchoSkippedId = {"skipped ID;%s\n", u8"skipped ID;%s\n"};
const fixed_text kEchoYoubunLabel = {
    "%s\x97"
    "d\x95\xAA\x94\xBB\x92\xE8\x95\xB6\x8E\x9A\x97\xF1 = ",
    u8"%s妖分判定文字列 = "};
const fixed_text kEchoInyouLabel = {"\x88\xF8\x97p\x94\xBB\x92\xE8\x95\xB6\x8E\x9A\x97\xF1 = ",
                                    u8"引用判定文字列 = "};
const fixed_text kEchoWrapWithPrefix = {"\n%s", u8"\n%s"};
const fixed_text kEchoItem = {"\"%s\" ", u8"\"%s\" "};

namespace {
const fixed_text* const kAll[] = {&kModePosts,
                                  &kModeYoubun,
                                  &kModeBytes,
                                  &kBadCommand,
                                  &kBadDate,
                                  &kReversedPeriod,
                                  &kPeriod,
                                  &kSettingsMissing,
                                  &kLogMissing,
                                  &kYoubunWarning,
                                  &kPrevRankFile,
                                  &kNextRankFile,
                                  &kScanStart,
                                  &kScanEnd,
                                  &kCannotWrite,
                                  &kPostersOverflow,
                                  &kCannotRead,
                                  &kPrevRankMissing,
                                  &kNothingTallied,
                                  &kUsage,
                                  &kVersion,
                                  &kReplacedCharacters,
                                  &kStdoutCannotWrite,
                                  &kInputNotWritten,
                                  &kMarkFellFar,
                                  &kMarkFell,
                                  &kMarkSame,
                                  &kMarkRose,
                                  &kMarkRoseFar,
                                  &kMarkNew,
                                  &kNoteNone,
                                  &kNoteOutside,
                                  &kPlainHeader,
                                  &kPlainReportHeader,
                                  &kPlainSeparator,
                                  &kPlainRow,
                                  &kPlainTotals,
                                  &kYoubunHeader,
                                  &kYoubunSeparator,
                                  &kYoubunReportClosingSeparator,
                                  &kYoubunRow,
                                  &kYoubunTotals,
                                  &kBytesHeader,
                                  &kBytesSeparator,
                                  &kBytesRow,
                                  &kBytesTotals,
                                  &kReportPeriod,
                                  &kTitleName,
                                  &kTitleCredit,
                                  &kEchoRankLimit,
                                  &kEchoSkippedSection,
                                  &kEchoSkippedId,
                                  &kEchoYoubunLabel,
                                  &kEchoInyouLabel,
                                  &kEchoWrapWithPrefix,
                                  &kEchoItem};
}  // namespace

std::span<const fixed_text* const> all() { return kAll; }

}  // namespace zepra::texts
