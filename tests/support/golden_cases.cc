// The golden runs: their fixtures, arguments and expected files, with the derivation of every
// number in the expected files, which were written by hand from the rules of the tool.
//
// Fixture logs use one header layout: "Message  #nnnn    From: " puts the ID at column 24; the
// date line is "Date: yy/mm/dd hh:mm:ss Section ss" (date at columns 6-13, section at 32-33);
// the subject line is "Subj: " with "Re:" at columns 6-8 for a response.
#include "support/golden_cases.h"

namespace zepra::testing {

// posts/: command n, PZN0405.LOG, 97/03/26 to 97/04/05, previous rank file "Plazoni".
//   Paths: only the file-name part is lower-cased: prog/plazoni.rkn and prog/pzn0405.rkn (the
//   ".LOG" extension is cut before ".rkn" is added).
//   zepra.dat: skip_sec=7, SKIP_SEC=12 (capitals), a skip_sec=3 inside a comment (not seen),
//   skip_id=BANNED01, skip_id=ABC (stored "ABC     "), rank_limit=8 then rank_limit=5 (the last
//   decides: 5), and youbun=/inyou= lines that command n does not read.
//   Log, 23 messages: #1 dated 97/03/25 and #23 dated 97/04/06 lie outside the period; #4 is in
//   section 07 and #10 in section 12 (skipped, #4's new ID creates no poster); #7 BANNED01 and
//   #14 ABC are skipped IDs. The other 17 are counted; first appearances give the slot order
//   A SGE01234 (#2 W, #6 R, #19 R: 1+2=3), B "HAL42   " (#3 W, #18 W: 2+0=2),
//   C KYO77777 (#5 R, #17 R: 0+2=2), D MIK00712 (#8 "MIK0071234" W, #13 "RE:" is a write,
//   #20 "MIK00712XY" R: 2+1=3), E TAK55555 (#9 R: 0+1=1), F RYO00310 (#11, #15, #21 W: 3+0=3;
//   handle cut to 14 bytes), G YUK00888 (#12 W, #16 R with another handle that is not taken,
//   #22 R: 1+2=3). Totals 9 + 8 = 17; #2 and #21/#22 lie on the period's first and last day.
//   Sum ordering over sums A3 B2 C2 D3 E1 F3 G3: i=1 keeps A; i=2 takes D (first 3 after B):
//   A D C B E F G; i=3 takes F: A D F B E C G; i=4 takes G: A D F G E C B; i=5 takes C (2 > 1):
//   A D F G C E B; i=6 takes B: A D F G C B E. Ranks 1 1 1 1 5 5 7 (C before B: the exchange
//   reversed their entry order).
//   Marks from plazoni.rkn (entries C1 A1 B2 ZZZ00999 3 D4 F5 E4 A9; the first A decides):
//   A 1->1 "→", D 4->1 "↑" (3 places), F 5->1 "▲" (4), G absent "○", C 1->5 "▼" (4),
//   B 2->5 "↓" (3). rank_limit 5 prints both rank-5 posters and leaves E (7) out, so the totals
//   line carries "(ランキング外も含む)". The rank file lists all seven with youbun and bytes
//   rank 0. The report echoes the limit, sections 7 and 12 and both IDs in the order given.
//   Progress: no body measure, so "\r1" to "\r17" and the closing "\r17\r\n".
//
// youbun/: command Y, pzn0412.log, 97/04/06 to 97/04/12, previous file pzn0405.rky.
//   Youbun strings in order: ww, www (shares the prefix of ww and is never reached), 妖分, (^^),
//   ｷﾀ━(ﾟ∀ﾟ)━!, ぬるぽ!, ガッ; inyou prefixes ">" and "＞".
//   Log, 10 messages; #1 (97/04/05) lies outside the period, the other 9 are counted:
//   #2 K1 YOU00001 new, W: fourth line 妖分妖分 passed (new poster); はじめまして。 0;
//      "> 妖分ww" is a quotation; よろしく(^^) 1.                                  -> 1
//   #3 K2 YOU00002 new, R: wwww 2 (ww, ww); "＞よろしく(^^)" quotation; www 1 (ww, w).  -> 3
//   #4 K3 YOU00003 new, W: 妖分の話をしよう。 1; "追伸: " has ": " at bytes 4-5 and ends
//      the body, so the 妖分 after it are not counted.                               -> 1
//   #5 K1 known, R: body from the empty fourth line; そうですね。 0.                 -> 0
//   #6 K4 YOU00004 new, W: the first body line "*CH03* 妖分" ends the body.          -> 0
//   #7 K3 known, R: the fourth line is measured: 妖分 1, ｷﾀ━(ﾟ∀ﾟ)━! 1.                -> 2
//   #8 K5 YOU00005 new, W: fourth line ガッ passed; ぬるぽ! 1; "ガッ ガッ" 2.         -> 3
//   #9 K1 known, W: full-width ｗｗｗ is not ASCII ww.                               -> 0
//   #10 K2 known, R, last message: "妖分妖分、おやすみなさいww" (28 bytes with CR LF) and
//      "またね(^^)" (12) are the last 40 bytes; a 20-byte window exists only up to offset 20,
//      so the two 妖分 (offsets 0, 4) count and ww (offset 24) and (^^) do not; the measure
//      meets the end of the log, so no "\r9" progress line.                         -> 2
//   Posters (W+R=Sum, youbun): K1 2+1=3 y1, K2 0+2=2 y5, K3 1+1=2 y3, K4 1+0=1 y0,
//   K5 1+0=1 y3. Totals 5+4=9, youbun 12, 12/9 = 1.333.
//   Youbun ordering K1 K2 K3 K4 K5 (y 1 5 3 0 3): i=1 K2; i=2 K3; i=3 K5; i=4 K1 (1 > 0):
//   K2 K3 K5 K1 K4, youbun ranks 1 2 2 4 5. Sum ordering, youbun second: i=1 K1 (only sum 3):
//   K1 K3 K5 K2 K4; i=2 sum 2 first at K3 (y3), K2 (y5) is greater: K1 K2 K5 K3 K4; i=3 K3:
//   K1 K2 K3 K5 K4; i=4 K5 (y3 > y0) stays. Sum ranks 1 2 2 4 4, youbun ranks 4 1 2 2 5.
//   Marks from pzn0405.rky (sum, youbun): K1 5,4 -> "▲" "→"; K2 1,3 -> "↓" "↑";
//   K3 3,7 -> "↑" "▲" (5); K4 4,1 -> "→" "▼" (4); K5 absent "○" "○". The third fields
//   (bytes ranks 9 8 1 6) play no part. Ratios 1/3 0.333, 5/2 2.500, 3/2 1.500, 3/1 3.000,
//   0/1 0.000. Default rank_limit 10: all listed, blank note.
//   Report: the separator after the rows ends in "/"; the youbun list has the line prefix ">"
//   (the first inyou prefix): counter 1+17=18, then +5 +6 +7 +7 +16 +10 = 69 (stays), ガッ +7 =
//   76 > 69 wraps to a line beginning ">".
//
// bytes/: command "bytes", pzn0419.log, 97/04/13 to 97/04/19, previous file pzn0412.rkb.
//   zepra.dat: rank_limit=-1 (every poster listed, echoed "-1"), inyou ">" and "＞", and a
//   youbun= line that command b does not read. The log ends without CR LF.
//   Log, 11 messages; #1 (97/04/12) lies outside the period, the other 10 are counted:
//   #2 M1 BYT00001 new, W: fourth line passed; "abc\rdef" 7 (lone CR counts); quotation.   7
//   #3 M2 BYT00002 new, R: はじめまして、バイト数の多い人です。 36; よろしく 8.             44
//   #4 M3 BYT00003 new, W: A..Z 26; handle Ｂｙｔｅ職人見習い cut to 14 bytes.             26
//   #5 M1 known, R: fourth line "4th" 3; "x\ny" 3 (lone LF counts); "end\r\r\n" 4.      10
//   #6 M4 BYT00004 new, W: bytes!! 7; "Memo: " ends the body. The handle 7番目の妖精さん is
//      15 bytes and is cut inside ん, leaving its lead byte 0x82.                         7
//   #7 M2 known, W: 16 digits 16; "Messages are welcome" begins "Messag" and ends the body. 16
//   #8 M5 BYT00005 new, R: two quotation lines, then the next header.                     0
//   #9 M1 known, W: 0123456789 10; quotation; "*CH99*" ends the body.                     10
//   #10 M3 known, R: the fourth line is a quotation; あいうえおかきくけこさし 24.           24
//   #11 M1 known, R, last: 最後の書き込みです 18; "bye" has no CR LF and is shorter than 79
//      bytes, so it is never measured; the measure meets the end: no "\r10" line.          18
//   Posters (W+R=Sum, bytes): M1 2+2=4 b45, M2 1+1=2 b60, M3 1+1=2 b50, M4 1+0=1 b7,
//   M5 0+1=1 b0. Totals 5+5=10, bytes 162, 162/10 = 16.2.
//   Bytes ordering (45 60 50 7 0): i=1 M2: M2 M1 M3 M4 M5; i=2 M3: M2 M3 M1 M4 M5; ranks
//   1 2 3 4 5. Sum ordering, bytes second: i=1 M1 (sum 4): M1 M3 M2 M4 M5; i=2 sum 2 first at
//   M3 (b50), M2 (b60) is greater: M1 M2 M3 M4 M5; i=3, i=4 stay. Sum ranks 1 2 2 4 4, bytes
//   ranks 3 1 2 4 5. Marks from pzn0412.rkb (sum, bytes = third field): M1 1,7 -> "→" "▲";
//   M2 3,1 -> "↑" "→"; M4 8,1 -> "▲" "↓"; M5 1,1 -> "↓" "▼"; M3 absent "○" "○". The second
//   fields (2 9 5 3) play no part. Ratios: 45/4 = 11.25 rounds half up to 11.3; 30.0, 25.0,
//   7.0, 0.0. The report ends with the inyou list.
//
// no_youbun/: command y with no youbun= line and no rank_file_name, over the youbun log.
//   The warning comes before the rank paths; the run is a posts-only run: ".rkn", previous
//   path prog/.rkn (absent: every mark "○"), plain layout, "rank.txt", and no inyou list
//   although an inyou prefix was read. Sum ordering of K1 3, K2 2, K3 2, K4 1, K5 1 moves
//   nothing: ranks 1 2 2 4 4; rank_limit=3 lists K1 K2 K3 and sets the note. Every counted
//   message has its progress line: "\r1" to "\r9", then "\r9\r\n".
//
// same_file/: command n twice on weekly.log with rank_file_name "weekly", so the previous and
//   the next rank file are both prog/weekly.rkn.
//   Run 1, 97/05/01-97/05/07: WEK00001 W R (2), WEK00002 W (1), WEK00003 R (1); no rank file
//   yet, every mark "○", and standard error says that the named weekly.rkn is missing; ranks
//   1 2 2; weekly.rkn gets three entries (54 bytes).
//   Run 2, 97/05/08-97/05/14: WEK00004 W (1), WEK00003 R W (2); the ordering puts WEK00003
//   first: ranks 1 2. WEK00003 was 2 in the file of run 1: "↑"; WEK00004 is new "○".
//   weekly.rkn is replaced by two entries (37 bytes), so the old third entry is gone.
//
const std::vector<golden_case>& golden_cases() {
  static const std::vector<golden_case> cases = {
      {"Posts",
       {{"posts/zepra.dat", "prog/zepra.dat"},
        {"posts/plazoni.rkn", "prog/plazoni.rkn"},
        {"posts/PZN0405.LOG", "work/PZN0405.LOG"}},
       {{{"n", "PZN0405.LOG", "97/03/26", "97/04/05", "Plazoni"},
         "posts/expected",
         "pzn0405.rkn",
         "rank.txt"}}},
      {"Youbun",
       {{"youbun/zepra.dat", "prog/zepra.dat"},
        {"youbun/pzn0405.rky", "prog/pzn0405.rky"},
        {"youbun/pzn0412.log", "work/pzn0412.log"}},
       {{{"Y", "pzn0412.log", "97/04/06", "97/04/12", "pzn0405"},
         "youbun/expected",
         "pzn0412.rky",
         "rank_you.txt"}}},
      {"Bytes",
       {{"bytes/zepra.dat", "prog/zepra.dat"},
        {"bytes/pzn0412.rkb", "prog/pzn0412.rkb"},
        {"bytes/pzn0419.log", "work/pzn0419.log"}},
       {{{"bytes", "pzn0419.log", "97/04/13", "97/04/19", "pzn0412"},
         "bytes/expected",
         "pzn0419.rkb",
         "rank_bts.txt"}}},
      {"YoubunCommandWithoutYoubunStrings",
       {{"no_youbun/zepra.dat", "prog/zepra.dat"}, {"youbun/pzn0412.log", "work/pzn0412.log"}},
       {{{"y", "pzn0412.log", "97/04/06", "97/04/12"},
         "no_youbun/expected",
         "pzn0412.rkn",
         "rank.txt"}}},
      {"SameRankFileReadThenReplaced",
       {{"same_file/zepra.dat", "prog/zepra.dat"}, {"same_file/weekly.log", "work/weekly.log"}},
       {{{"n", "weekly.log", "97/05/01", "97/05/07", "weekly"},
         "same_file/first",
         "weekly.rkn",
         "rank.txt"},
        {{"n", "weekly.log", "97/05/08", "97/05/14", "weekly"},
         "same_file/second",
         "weekly.rkn",
         "rank.txt"}}},
  };
  return cases;
}

}  // namespace zepra::testing
