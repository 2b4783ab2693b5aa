// The vocabulary of the generated logs.
#include "cp932_words.h"

namespace zepra::bench::words {
namespace {

// Nouns.
const cp932_word kNounsTable[] = {
    {"\x89\xEF\x8B"
     "c\x8E\xBA",
     u8"会議室"},
    {"\x8C"
     "f\x8E\xA6\x94\xC2",
     u8"掲示板"},
    {"\x8F\x91\x82\xAB\x8D\x9E\x82\xDD", u8"書き込み"},
    {"\x8D\xA1\x93\xFA", u8"今日"},
    {"\x96\xBE\x93\xFA", u8"明日"},
    {"\x8D\xF0\x93\xFA", u8"昨日"},
    {"\x8E\x9E\x8A\xD4", u8"時間"},
    {"\x8E"
     "d\x8E\x96",
     u8"仕事"},
    {"\x89\xEF\x8E\xD0", u8"会社"},
    {"\x8Aw\x8DZ", u8"学校"},
    {"\x93"
     "d\x8E\xD4",
     u8"電車"},
    {"\x93V\x8B"
     "C",
     u8"天気"},
    {"\x89J", u8"雨"},
    {"\x90\xE1", u8"雪"},
    {"\x89"
     "f\x89\xE6",
     u8"映画"},
    {"\x89\xB9\x8Ay", u8"音楽"},
    {"\x96{", u8"本"},
    {"\x97"
     "F\x92"
     "B",
     u8"友達"},
    {"\x89\xC6\x91\xB0", u8"家族"},
    {"\x8FT\x96\x96", u8"週末"},
    {"\x97\xB7\x8Ds", u8"旅行"},
    {"\x89\xB7\x90\xF2", u8"温泉"},
    {"\x97\xBF\x97\x9D", u8"料理"},
    {"\x96\xEC\x8B\x85", u8"野球"},
    {"\x91\x8A\x96o", u8"相撲"},
    {"\x8B\xA3\x94n", u8"競馬"},
    {"\x8F\xAB\x8A\xFB", u8"将棋"},
    {"\x88\xCD\x8C\xE9", u8"囲碁"},
    {"\x8E\xCA\x90^", u8"写真"},
    {"\x83J\x83\x81\x83\x89", u8"カメラ"},
    {"\x83p\x83\x5C\x83R\x83\x93", u8"パソコン"},
    {"\x83\x5C\x83t\x83g", u8"ソフト"},
    {"\x92\xCA\x90M", u8"通信"},
    {"\x89\xF1\x90\xFC", u8"回線"},
    {"\x93"
     "d\x98"
     "b",
     u8"電話"},
    {"\x83\x82\x83"
     "f\x83\x80",
     u8"モデム"},
    {"\x89\xE6\x96\xCA", u8"画面"},
    {"\x95\xB6\x8E\x9A", u8"文字"},
    {"\x8A\xBF\x8E\x9A", u8"漢字"},
    {"\x93\xFA\x96{\x8C\xEA", u8"日本語"},
    {"\x89p\x8C\xEA", u8"英語"},
    {"\x90V\x95\xB7", u8"新聞"},
    {"\x8EG\x8E\x8F", u8"雑誌"},
    {"\x94\xD4\x91g", u8"番組"},
    {"\x83"
     "e\x83\x8C\x83r",
     u8"テレビ"},
    {"\x83\x89\x83W\x83I", u8"ラジオ"},
    {"\x95\xFA\x91\x97", u8"放送"},
    {"\x8E\x8E\x8C\xB1", u8"試験"},
    {"\x8Fh\x91\xE8", u8"宿題"},
    {"\x90\xE6\x90\xB6", u8"先生"},
    {"\x8Aw\x90\xB6", u8"学生"},
    {"\x95\x94\x92\xB7", u8"部長"},
    {"\x89\xDB\x92\xB7", u8"課長"},
    {"\x8E\xD0\x92\xB7", u8"社長"},
    {"\x82\xA8\x8Bq\x97l", u8"お客様"},
    {"\x89\xEF\x88\xF5", u8"会員"},
    {"\x8A\xC7\x97\x9D\x90l", u8"管理人"},
    {"\x8EQ\x89\xC1\x8E\xD2", u8"参加者"},
    {"\x91S\x88\xF5", u8"全員"},
    {"\x8A"
     "F\x82\xB3\x82\xF1",
     u8"皆さん"},
    {"\x90\xA2\x8A"
     "E",
     u8"世界"},
    {"\x93\xFA\x96{", u8"日本"},
    {"\x93\x8C\x8B\x9E", u8"東京"},
    {"\x91\xE5\x8D\xE3", u8"大阪"},
    {"\x8B\x9E\x93s", u8"京都"},
    {"\x96k\x8A"
     "C\x93\xB9",
     u8"北海道"},
    {"\x8B\xE3\x8F"
     "B",
     u8"九州"},
    {"\x89\xAB\x93\xEA", u8"沖縄"},
    {"\x92n\x8C\xB3", u8"地元"},
    {"\x8E\xC0\x89\xC6", u8"実家"},
    {"\x8B\xDF\x8F\x8A", u8"近所"},
    {"\x89w\x91O", u8"駅前"},
    {"\x8F\xA4\x93X\x8AX", u8"商店街"},
    {"\x8Bi\x92\x83\x93X", u8"喫茶店"},
    {"\x8B\x8F\x8E\xF0\x89\xAE", u8"居酒屋"},
    {"\x83\x89\x81[\x83\x81\x83\x93", u8"ラーメン"},
    {"\x8E\xF5\x8Ei", u8"寿司"},
    {"\x8B\xBC\x94\x9E", u8"蕎麦"},
    {"\x82\xA4\x82\xC7\x82\xF1", u8"うどん"},
    {"\x83J\x83\x8C\x81[", u8"カレー"},
    {"\x82\xA8\x92\x83", u8"お茶"},
    {"\xE0\xDB\xE0\xE8", u8"珈琲"},
    {"\x83r\x81[\x83\x8B", u8"ビール"},
    {"\x93\xFA\x96{\x8E\xF0", u8"日本酒"},
    {"\x82\xA8\x89\xD9\x8Eq", u8"お菓子"},
    {"\x89\xCA\x95\xA8", u8"果物"},
    {"\x8BG\x90\xDF", u8"季節"},
    {"\x8Ft", u8"春"},
    {"\x89\xC4", u8"夏"},
    {"\x8FH", u8"秋"},
    {"\x93~", u8"冬"},
    {"\x92\xA9", u8"朝"},
    {"\x92\x8B", u8"昼"},
    {"\x96\xE9", u8"夜"},
    {"\x97[\x95\xFB", u8"夕方"},
    {"\x90[\x96\xE9", u8"深夜"},
    {"\x8D\xA1\x8FT", u8"今週"},
    {"\x97\x88\x8FT", u8"来週"},
    {"\x90\xE6\x8FT", u8"先週"},
    {"\x8D\xA1\x8C\x8E", u8"今月"},
    {"\x97\x88\x8C\x8E", u8"来月"},
    {"\x90\xE6\x8C\x8E", u8"先月"},
    {"\x8D\xA1\x94N", u8"今年"},
    {"\x8B\x8E\x94N", u8"去年"},
    {"\x96\xE2\x91\xE8", u8"問題"},
    {"\x8E\xBF\x96\xE2", u8"質問"},
    {"\x93\x9A\x82\xA6", u8"答え"},
    {"\x88\xD3\x8C\xA9", u8"意見"},
    {"\x8A\xB4\x91z", u8"感想"},
    {"\x97\x9D\x97R", u8"理由"},
    {"\x8C\x8B\x89\xCA", u8"結果"},
    {"\x97\x5C\x92\xE8", u8"予定"},
    {"\x8Cv\x89\xE6", u8"計画"},
    {"\x8F\x80\x94\xF5", u8"準備"},
    {"\x98"
     "A\x97\x8D",
     u8"連絡"},
    {"\x95\xD4\x8E\x96", u8"返事"},
    {"\x95\xF1\x8D\x90", u8"報告"},
    {"\x91\x8A\x92k", u8"相談"},
    {"\x90\xE0\x96\xBE", u8"説明"},
    {"\x8F\xD0\x89\xEE", u8"紹介"},
    {"\x88\xC4\x93\xE0", u8"案内"},
    {"\x95\xE5\x8FW", u8"募集"},
    {"\x8FW\x8Cv", u8"集計"},
    {"\x8F\x87\x88\xCA", u8"順位"},
    {"\x8BL\x98^", u8"記録"},
    {"\x98"
     "b\x91\xE8",
     u8"話題"},
    {"\x8B"
     "C\x8E\x9D\x82\xBF",
     u8"気持ち"},
    {"\x8C\xB3\x8B"
     "C",
     u8"元気"},
    {"\x92\xB2\x8Eq", u8"調子"},
    {"\x95\x97\x8E\xD7", u8"風邪"},
    {"\x95"
     "a\x89@",
     u8"病院"},
    {"\x91\xCC\x92\xB2", u8"体調"},
    {"\x8C\x92\x8DN", u8"健康"},
    {"\x8EU\x95\xE0", u8"散歩"},
    {"\x89^\x93\xAE", u8"運動"},
    {"\x8E\xA9\x93]\x8E\xD4", u8"自転車"},
    {"\x8E\xD4", u8"車"},
    {"\x93\xB9\x98H", u8"道路"},
    {"\x8F"
     "a\x91\xD8",
     u8"渋滞"},
    {"\x8B\xF3\x8D`", u8"空港"},
    {"\x94\xF2\x8Ds\x8B@", u8"飛行機"},
    {"\x90V\x8A\xB2\x90\xFC", u8"新幹線"},
    {"\x90\xD8\x95\x84", u8"切符"},
    {"\x89\xD7\x95\xA8", u8"荷物"},
    {"\x8D\xE0\x95z", u8"財布"},
    {"\x8E\xE8\x8E\x86", u8"手紙"},
    {"\x94L", u8"猫"},
    {"\x8C\xA2", u8"犬"},
    {"\x92\xB9", u8"鳥"},
    {"\x89\xD4", u8"花"},
    {"\x8D\xF7", u8"桜"},
    {"\x8Dg\x97t", u8"紅葉"},
    {"\x8A"
     "C",
     u8"海"},
    {"\x8ER", u8"山"},
    {"\x90\xEC", u8"川"},
    {"\x8B\xF3", u8"空"},
    {"\x90\xAF", u8"星"},
    {"\x8C\x8E", u8"月"},
    {"\x91\xBE\x97z", u8"太陽"},
    {"\x95\x97", u8"風"},
    {"\x91\xE4\x95\x97", u8"台風"},
    {"\x92n\x90k", u8"地震"},
    {"\x89\xCE\x8E\x96", u8"火事"},
    {"\x8E\x96\x8C\x8F", u8"事件"},
    {"\x8E\x96\x8C\xCC", u8"事故"},
    {"\x83j\x83\x85\x81[\x83X", u8"ニュース"},
    {"\x8Ci\x8B"
     "C",
     u8"景気"},
    {"\x92l\x92i", u8"値段"},
    {"\x82\xA8\x8B\xE0", u8"お金"},
    {"\x8B\x8B\x97\xBF", u8"給料"},
    {"\x8Bx\x82\xDD", u8"休み"},
    {"\x8Bx\x93\xFA", u8"休日"},
    {"\x83Q\x81[\x83\x80", u8"ゲーム"},
    {"\x96\x9F\x89\xE6", u8"漫画"},
    {"\x8F\xAC\x90\xE0", u8"小説"},
    {"\x89\xCC", u8"歌"},
    {"\x83J\x83\x89\x83I\x83P", u8"カラオケ"},
    {"\x83o\x83\x93\x83h", u8"バンド"},
    {"\x83M\x83^\x81[", u8"ギター"},
    {"\x83s\x83"
     "A\x83m",
     u8"ピアノ"},
    {"\x89\x89\x91t", u8"演奏"},
    {"\x97\xFB\x8FK", u8"練習"},
    {"\x8E\x8E\x8D\x87", u8"試合"},
    {"\x97"
     "D\x8F\x9F",
     u8"優勝"},
    {"\x91I\x8E\xE8", u8"選手"},
    {"\x8A\xC4\x93\xC2", u8"監督"},
    {"\x8D\xEC\x95i", u8"作品"},
    {"\x8E\xEF\x96\xA1", u8"趣味"},
    {"\x8B@\x8A"
     "B",
     u8"機械"},
    {"\x95\x94\x95i", u8"部品"},
    {"\x8DH\x8E\x96", u8"工事"},
    {"\x88\xF8\x89z\x82\xB5", u8"引越し"},
    {"\x97"
     "d\x89\xF6",
     u8"妖怪"},
    {"\x97H\x97\xEC", u8"幽霊"},
    {"\x82\xA8\x89\xBB\x82\xAF", u8"お化け"},
    {"\x95s\x8Ev\x8B"
     "c",
     u8"不思議"},
    {"\x94\xE9\x96\xA7", u8"秘密"},
    {"\x90\xB3\x91\xCC", u8"正体"},
    {"\x89\x5C", u8"噂"},
    {"\x93`\x90\xE0", u8"伝説"},
    {"\x90\xCC\x98"
     "b",
     u8"昔話"},
    {"\x90_\x8E\xD0", u8"神社"},
    {"\x82\xA8\x8E\x9B", u8"お寺"},
    {"\x82\xA8\x8D\xD5\x82\xE8", u8"お祭り"},
    {"\x89\xD4\x89\xCE", u8"花火"},
    {"\x89\xC4\x8Bx\x82\xDD", u8"夏休み"},
    {"\x90\xB3\x8C\x8E", u8"正月"},
    {"\x92"
     "a\x90\xB6\x93\xFA",
     u8"誕生日"},
    {"\x8BL\x94O\x93\xFA", u8"記念日"},
    {"\x83I\x83t\x89\xEF", u8"オフ会"},
    {"\x8A\xB2\x8E\x96", u8"幹事"},
};

// Particles.
const cp932_word kParticlesTable[] = {
    {"\x82\xCD", u8"は"},           {"\x82\xAA", u8"が"},           {"\x82\xF0", u8"を"},
    {"\x82\xC9", u8"に"},           {"\x82\xC5", u8"で"},           {"\x82\xC6", u8"と"},
    {"\x82\xCC", u8"の"},           {"\x82\xE0", u8"も"},           {"\x82\xA9\x82\xE7", u8"から"},
    {"\x82\xDC\x82\xC5", u8"まで"}, {"\x82\xE6\x82\xE8", u8"より"}, {"\x82\xD6", u8"へ"},
    {"\x82\xE2", u8"や"},
};

// Sentence endings.
const cp932_word kPredicatesTable[] = {
    {"\x82\xC5\x82\xB7", u8"です"},
    {"\x82\xC5\x82\xB5\x82\xBD", u8"でした"},
    {"\x82\xC5\x82\xB7\x82\xCB", u8"ですね"},
    {"\x82\xC5\x82\xB7\x82\xE6", u8"ですよ"},
    {"\x82\xC5\x82\xB5\x82\xE5\x82\xA4", u8"でしょう"},
    {"\x82\xC5\x82\xCD\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1", u8"ではありません"},
    {"\x82\xDC\x82\xB5\x82\xBD", u8"ました"},
    {"\x82\xDC\x82\xB9\x82\xF1", u8"ません"},
    {"\x82\xDC\x82\xB7\x82\xCB", u8"ますね"},
    {"\x82\xDC\x82\xB7\x82\xE6", u8"ますよ"},
    {"\x82\xDC\x82\xB5\x82\xBD\x82\xCB", u8"ましたね"},
    {"\x82\xDC\x82\xB5\x82\xE5\x82\xA4", u8"ましょう"},
    {"\x82\xC6\x8Ev\x82\xA2\x82\xDC\x82\xB7", u8"と思います"},
    {"\x82\xBE\x82\xC6\x8Ev\x82\xA2\x82\xDC\x82\xB7", u8"だと思います"},
    {"\x82\xA9\x82\xE0\x82\xB5\x82\xEA\x82\xDC\x82\xB9\x82\xF1", u8"かもしれません"},
    {"\x82\xE7\x82\xB5\x82\xA2\x82\xC5\x82\xB7", u8"らしいです"},
    {"\x82\xDD\x82\xBD\x82\xA2\x82\xC5\x82\xB7", u8"みたいです"},
    {"\x82\xC5\x82\xB7\x82\xA9", u8"ですか"},
    {"\x82\xDC\x82\xB7\x82\xA9", u8"ますか"},
    {"\x82\xA0\x82\xE8\x82\xAA\x82\xC6\x82\xA4", u8"ありがとう"},
    {"\x82\xE6\x82\xEB\x82\xB5\x82\xAD", u8"よろしく"},
    {"\x82\xA8\x8A\xE8\x82\xA2\x82\xB5\x82\xDC\x82\xB7", u8"お願いします"},
    {"\x8Ay\x82\xB5\x82\xDD\x82\xC5\x82\xB7", u8"楽しみです"},
    {"\x91\xE5\x95\xCF\x82\xC5\x82\xB5\x82\xBD", u8"大変でした"},
    {"\x96\xCA\x94\x92\x82\xA9\x82\xC1\x82\xBD", u8"面白かった"},
    {"\x8D\xA2\x82\xE8\x82\xDC\x82\xB5\x82\xBD", u8"困りました"},
    {"\x8B\xC1\x82\xAB\x82\xDC\x82\xB5\x82\xBD", u8"驚きました"},
    {"\x8A\xF0\x82\xB5\x82\xA2\x82\xC5\x82\xB7", u8"嬉しいです"},
    {"\x8E"
     "c\x94O\x82\xC5\x82\xB7",
     u8"残念です"},
    {"\x8A\xE6\x92\xA3\x82\xE8\x82\xDC\x82\xB7", u8"頑張ります"},
    {"\x97\xB9\x89\xF0\x82\xC5\x82\xB7", u8"了解です"},
    {"\x8E\xB8\x97\xE7\x82\xB5\x82\xDC\x82\xB5\x82\xBD", u8"失礼しました"},
    {"\x8Ds\x82\xAB\x82\xDC\x82\xB5\x82\xBD", u8"行きました"},
    {"\x8C\xA9\x82\xDC\x82\xB5\x82\xBD", u8"見ました"},
    {"\x90H\x82\xD7\x82\xDC\x82\xB5\x82\xBD", u8"食べました"},
    {"\x94\x83\x82\xA2\x82\xDC\x82\xB5\x82\xBD", u8"買いました"},
    {"\x93\xC7\x82\xDD\x82\xDC\x82\xB5\x82\xBD", u8"読みました"},
    {"\x8F\x91\x82\xAB\x82\xDC\x82\xB5\x82\xBD", u8"書きました"},
    {"\x97\x88\x82\xDC\x82\xB5\x82\xBD", u8"来ました"},
    {"\x8B"
     "A\x82\xE8\x82\xDC\x82\xB5\x82\xBD",
     u8"帰りました"},
    {"\x8En\x82\xDF\x82\xDC\x82\xB5\x82\xBD", u8"始めました"},
    {"\x8FI\x82\xED\x82\xE8\x82\xDC\x82\xB5\x82\xBD", u8"終わりました"},
};

// Adverbs.
const cp932_word kAdverbsTable[] = {
    {"\x82\xC6\x82\xC4\x82\xE0", u8"とても"},
    {"\x82\xBF\x82\xE5\x82\xC1\x82\xC6", u8"ちょっと"},
    {"\x82\xE2\x82\xC1\x82\xCF\x82\xE8", u8"やっぱり"},
    {"\x82\xC8\x82\xA9\x82\xC8\x82\xA9", u8"なかなか"},
    {"\x96{\x93\x96\x82\xC9", u8"本当に"},
    {"\x8F\xAD\x82\xB5", u8"少し"},
    {"\x8C\x8B\x8D\x5C", u8"結構"},
    {"\x82\xA9\x82\xC8\x82\xE8", u8"かなり"},
    {"\x82\xB7\x82\xB2\x82\xAD", u8"すごく"},
    {"\x82\xBD\x82\xD4\x82\xF1", u8"たぶん"},
    {"\x82\xAB\x82\xC1\x82\xC6", u8"きっと"},
    {"\x82\xE0\x82\xA4", u8"もう"},
    {"\x82\xDC\x82\xBE", u8"まだ"},
    {"\x91S\x91R", u8"全然"},
    {"\x82\xB8\x82\xC1\x82\xC6", u8"ずっと"},
    {"\x82\xBB\x82\xEB\x82\xBB\x82\xEB", u8"そろそろ"},
    {"\x82\xA2\x82\xE6\x82\xA2\x82\xE6", u8"いよいよ"},
    {"\x82\xB3\x82\xC1\x82\xBB\x82\xAD", u8"さっそく"},
    {"\x82\xBD\x82\xDC\x82\xC9", u8"たまに"},
    {"\x8E\x9E\x81X", u8"時々"},
    {"\x82\xA2\x82\xC2\x82\xE0", u8"いつも"},
    {"\x8Bv\x82\xB5\x82\xD4\x82\xE8\x82\xC9", u8"久しぶりに"},
    {"\x8F\x89\x82\xDF\x82\xC4", u8"初めて"},
    {"\x8D\xC5\x8B\xDF", u8"最近"},
    {"\x82\xB3\x82\xC1\x82\xAB", u8"さっき"},
    {"\x8D\xA1\x93x", u8"今度"},
    {"\x8E\xC0\x82\xCD", u8"実は"},
    {"\x82\xC6\x82\xB1\x82\xEB\x82\xC5", u8"ところで"},
    {"\x82\xB3\x82\xC4", u8"さて"},
};

// Greetings and interjections.
const cp932_word kInterjectionsTable[] = {
    {"\x82\xB1\x82\xF1\x82\xC9\x82\xBF\x82\xCD", u8"こんにちは"},
    {"\x82\xB1\x82\xF1\x82\xCE\x82\xF1\x82\xCD", u8"こんばんは"},
    {"\x82\xA8\x82\xCD\x82\xE6\x82\xA4\x82\xB2\x82\xB4\x82\xA2\x82\xDC\x82\xB7",
     u8"おはようございます"},
    {"\x82\xC7\x82\xA4\x82\xE0", u8"どうも"},
    {"\x82\xCD\x82\xB6\x82\xDF\x82\xDC\x82\xB5\x82\xC4", u8"はじめまして"},
    {"\x82\xA8\x8Bv\x82\xB5\x82\xD4\x82\xE8\x82\xC5\x82\xB7", u8"お久しぶりです"},
    {"\x82\xA8\x82\xE2\x82\xB7\x82\xDD\x82\xC8\x82\xB3\x82\xA2", u8"おやすみなさい"},
    {"\x82\xC8\x82\xE9\x82\xD9\x82\xC7", u8"なるほど"},
    {"\x82\xBB\x82\xA4\x82\xC5\x82\xB7\x82\xCB", u8"そうですね"},
    {"\x82\xD6\x82\xA6", u8"へえ"},
    {"\x82\xA0\x82\xE7\x82\xE7", u8"あらら"},
    {"\x82\xA4\x81[\x82\xF1", u8"うーん"},
    {"\x82\xA6\x82\xA6\x82\xC6", u8"ええと"},
    {"\x82\xDC\x82\xA0", u8"まあ"},
    {"\x82\xA8\x82\xA8", u8"おお"},
    {"\x82\xE2\x82\xEA\x82\xE2\x82\xEA", u8"やれやれ"},
};

// Half-width katakana words.
const cp932_word kHalfWidthTable[] = {
    {"\xC3\xBD\xC4", u8"ﾃｽﾄ"},
    {"\xCA\xDF\xBF\xBA\xDD", u8"ﾊﾟｿｺﾝ"},
    {"\xB9\xDE\xB0\xD1", u8"ｹﾞｰﾑ"},
    {"\xD2\xB0\xD9", u8"ﾒｰﾙ"},
    {"\xC3\xDE\xB0\xC0", u8"ﾃﾞｰﾀ"},
    {"\xCC\xA7\xB2\xD9", u8"ﾌｧｲﾙ"},
    {"\xBF\xCC\xC4", u8"ｿﾌﾄ"},
    {"\xD3\xC3\xDE\xD1", u8"ﾓﾃﾞﾑ"},
    {"\xD7\xDD\xB7\xDD\xB8\xDE", u8"ﾗﾝｷﾝｸﾞ"},
    {"\xCA\xDD\xC4\xDE\xD9", u8"ﾊﾝﾄﾞﾙ"},
};

// Japanese handles.
const cp932_word kHandlesTable[] = {
    {"\x96\xE9\x8DX\x82\xA9\x82\xB5\x82\xCC\x83t\x83N\x83\x8D\x83"
     "E",
     u8"夜更かしのフクロウ"},
    {"\x82\xB3\x82\xAD\x82\xE7", u8"さくら"},
    {"\x82\xDB\x82\xBF", u8"ぽち"},
    {"\x82\xBD\x82\xEB\x82\xA4", u8"たろう"},
    {"\x8ER\x93"
     "c\x91\xBE\x98Y",
     u8"山田太郎"},
    {"\x8C\x8E\x8C\xA9\x82\xA4\x82\xC7\x82\xF1", u8"月見うどん"},
    {"\x94L\x82\xDC\x82\xC1\x82\xB5\x82\xAE\x82\xE7", u8"猫まっしぐら"},
    {"\x95\x97\x97\x88\x96V", u8"風来坊"},
    {"\x82\xCC\x82\xF1\x82\xD1\x82\xE8\x89\xAE", u8"のんびり屋"},
    {"\x97\xB7\x82\xCC\x90l", u8"旅の人"},
    {"\x82\xD0\x82\xE6\x82\xB1", u8"ひよこ"},
    {"\x90\xE1\x82\xBE\x82\xE9\x82\xDC", u8"雪だるま"},
    {"\x8Dg\x92\x83\x93}", u8"紅茶党"},
    {"\x90Q\x95s\x91\xAB", u8"寝不足"},
    {"\x92\xCA\x82\xE8\x82\xB7\x82\xAA\x82\xE8", u8"通りすがり"},
    {"\x96\xBC\x96\xB3\x82\xB5\x82\xB3\x82\xF1", u8"名無しさん"},
    {"\x8EO\x96\xD1\x94L", u8"三毛猫"},
    {"\x8D\x95\x94L", u8"黒猫"},
    {"\x94\x92\x82\xA4\x82\xB3\x82\xAC", u8"白うさぎ"},
    {"\x92|\x82\xC6\x82\xF1\x82\xDA", u8"竹とんぼ"},
    {"\x8D\xD8\x82\xCC\x89\xD4", u8"菜の花"},
    {"\x82\xD0\x82\xDC\x82\xED\x82\xE8", u8"ひまわり"},
    {"\x8FH\x8D\xF7", u8"秋桜"},
    {"\x82\xA8\x92\x83\x92\xD0\x82\xAF", u8"お茶漬け"},
    {"\x94~\x8A\xB1\x82\xB5", u8"梅干し"},
    {"\x8F\xC4\x82\xAB\x82\xBB\x82\xCE", u8"焼きそば"},
    {"\x82\xBD\x82\xB1\x8F\xC4\x82\xAB", u8"たこ焼き"},
    {"\x91\xE5\x95\x9F", u8"大福"},
    {"\x82\xDD\x82\xA9\x82\xF1", u8"みかん"},
    {"\x97\xD1\x8C\xE7", u8"林檎"},
    {"\x82\xA9\x82\xC1\x82\xCF", u8"かっぱ"},
    {"\x93V\x8B\xE7", u8"天狗"},
    {"\x92K\x82\xCC\x90"
     "e\x95\xAA",
     u8"狸の親分"},
    {"\x8C\xCF\x89\xCE", u8"狐火"},
    {"\x97\x8B\x97l", u8"雷様"},
    {"\x96k\x95\x97\x8F\xAC\x91m", u8"北風小僧"},
    {"\x93\xEC\x8F\x5C\x8E\x9A\x90\xAF", u8"南十字星"},
    {"\xD0\xAF\xB7\xB0", u8"ﾐｯｷｰ"},
    {"\xCE\xDF\xDD\xC0", u8"ﾎﾟﾝﾀ"},
    {"\xB9\xDD\xC1\xAC\xDD", u8"ｹﾝﾁｬﾝ"},
    {"\xCF\xB0\xB8\x87U", u8"ﾏｰｸⅡ"},
    {"\x93"
     "d\x94]\x8F\xAD\x94N",
     u8"電脳少年"},
    {"\x96\xB2\x8C\xA9\x82\xE9\x8B@\x8A"
     "B",
     u8"夢見る機械"},
    {"\x90\xAF\x8B\xFB", u8"星屑"},
    {"\x97\xAC\x82\xEA\x90\xAF", u8"流れ星"},
    {"\x8F\xAA\x82\xCC\x96\xBE\x90\xAF", u8"宵の明星"},
    {"\x91\x90\x96\xEC\x8B\x85\x95\x94\x92\xB7", u8"草野球部長"},
    {"\x8F\xAB\x8A\xFB\x8D"
     "D\x82\xAB",
     u8"将棋好き"},
    {"\x8C\xE9\x91\xC5\x82\xBF", u8"碁打ち"},
    {"\x92\xDE\x82\xE8\x90l", u8"釣り人"},
    {"\x8ER\x92j", u8"山男"},
};

// Subject endings.
const cp932_word kTitleEndingsTable[] = {
    {"\x82\xC9\x82\xC2\x82\xA2\x82\xC4", u8"について"},
    {"\x82\xCC\x8C\x8F", u8"の件"},
    {"\x95\xE5\x8FW", u8"募集"},
    {"\x95\xF1\x8D\x90", u8"報告"},
    {"\x82\xCC\x82\xA8\x92m\x82\xE7\x82\xB9", u8"のお知らせ"},
    {"\x82\xC5\x82\xB7", u8"です"},
    {"\x8EQ\x89\xC1\x82\xB5\x82\xDC\x82\xB7", u8"参加します"},
    {"\x8C\xA9\x82\xDC\x82\xB5\x82\xBD", u8"見ました"},
    {"\x82\xC7\x82\xA4\x82\xC5\x82\xB5\x82\xE5\x82\xA4", u8"どうでしょう"},
    {"\x8En\x82\xDF\x82\xDC\x82\xB5\x82\xBD", u8"始めました"},
    {"\x8D\xA2\x82\xC1\x82\xC4\x82\xDC\x82\xB7", u8"困ってます"},
    {"\x8B\xB3\x82\xA6\x82\xC4\x82\xAD\x82\xBE\x82\xB3\x82\xA2", u8"教えてください"},
    {"\x82\xA0\x82\xE8\x82\xAA\x82\xC6\x82\xA4", u8"ありがとう"},
    {"\x88\xEA\x8C\xBE", u8"一言"},
    {"\x8EG\x92k", u8"雑談"},
    {"\x8A\xB4\x91z", u8"感想"},
    {"\x8F\x89\x82\xDF\x82\xDC\x82\xB5\x82\xC4", u8"初めまして"},
    {"\x82\xA8\x8Bv\x82\xB5\x82\xD4\x82\xE8", u8"お久しぶり"},
};

// Signature rules.
const cp932_word kSignatureRulesTable[] = {
    {"\x84\xAA\x84\xAA\x84\xAA\x84\xAA\x84\xAA\x84\xAA\x84\xAA\x84\xAA\x84\xAA\x84\xAA\x84\xAA\x84"
     "\xAA\x84\xAA\x84\xAA\x84\xAA\x84\xAA",
     u8"━━━━━━━━━━━━━━━━"},
    {"\x84\x9F\x84\x9F\x84\x9F\x84\x9F\x84\x9F\x84\x9F\x84\x9F\x84\x9F\x84\x9F\x84\x9F\x84\x9F\x84"
     "\x9F\x84\x9F\x84\x9F",
     u8"──────────────"},
    {"\x81\x81\x81\x81\x81\x81\x81\x81\x81\x81\x81\x81\x81\x81\x81\x81\x81\x81\x81\x81",
     u8"＝＝＝＝＝＝＝＝＝＝"},
    {"\x81\x99\x81\x99\x81\x99\x81\x99\x81\x99\x81\x99\x81\x99\x81\x99", u8"☆☆☆☆☆☆☆☆"},
    {"\x81\x9F\x81\x9E\x81\x9F\x81\x9E\x81\x9F\x81\x9E\x81\x9F\x81\x9E", u8"◆◇◆◇◆◇◆◇"},
};

// The benchmark's youbun strings.
const cp932_word kYoubunStringsTable[] = {
    {"(^^)", u8"(^^)"},
    {"(^^;", u8"(^^;"},
    {"(^_^)", u8"(^_^)"},
    {"(^_^;)", u8"(^_^;)"},
    {"(^o^)", u8"(^o^)"},
    {"^^;", u8"^^;"},
    {"(\x8F\xCE)", u8"(笑)"},
    {"\x81i\x8F\xCE\x81j", u8"（笑）"},
    {"(\x94\x9A)", u8"(爆)"},
    {"\x81i\x94\x9A\x81j", u8"（爆）"},
    {"(\x8A\xBE)", u8"(汗)"},
    {"\x81i\x8A\xBE\x81j", u8"（汗）"},
    {"(\x97\xDC)", u8"(涙)"},
    {"\x97"
     "d\x95\xAA",
     u8"妖分"},
    {"\xD6\xB3\xCC\xDE\xDD", u8"ﾖｳﾌﾞﾝ"},
    {"m(_ _)m", u8"m(_ _)m"},
};

// Suffixes that make rare youbun strings from nouns.
const cp932_word kRareSuffixesTable[] = {
    {"\x81I\x81H", u8"！？"},
    {"\x82\xC1\x82\xB7", u8"っす"},
    {"(\x93\xE4)", u8"(謎)"},
    {"\x82\x97\x82\x97", u8"ｗｗ"},
};

// Plain string views are enough here: an ASCII character is the same single byte in CP932 and in
// UTF-8, so a word needs no second, readable form. No word holds a space, so each stays one word
// when text is split at blanks. Case matters, and "ok" and "OK" are two entries. The vocabulary
// test refuses a word that begins with "Messag", so "meeting" and "modem" can stay but "Message"
// could not be added.
constexpr std::string_view kAsciiWordsTable[] = {
    "the",      "a",      "is",       "was",     "and",     "but",     "so",        "it",
    "this",     "that",   "I",        "you",     "we",      "they",    "think",     "know",
    "see",      "read",   "wrote",    "post",    "forum",   "board",   "thread",    "reply",
    "thanks",   "sorry",  "maybe",    "really",  "very",    "good",    "bad",       "new",
    "old",      "today",  "tonight",  "weekend", "meeting", "modem",   "line",      "speed",
    "14400bps", "28.8k",  "PC-98",    "DOS/V",   "Windows", "Mac",     "BASIC",     "C++",
    "game",     "music",  "movie",    "book",    "train",   "station", "coffee",    "beer",
    "sushi",    "ramen",  "soba",     "Tokyo",   "Osaka",   "Kyoto",   "sumimasen", "arigatou",
    "ne",       "yo",     "desu",     "kana",    "ok",      "OK",      "yes",       "no",
    "please",   "help",   "again",    "later",   "soon",    "never",   "always",    "sometimes",
    "file",     "upload", "download", "log",     "ranking", "count",   "rank",      "sysop",
};

// Unlike the words above, several handles hold a space, so a name read back from text cannot be
// taken to end at the first blank. The longest, "MIDNIGHT EXPRESS", is 16 bytes. A handle may
// begin with M as long as its first six bytes are not "Messag": "Mocha" already differs at its
// second byte.
constexpr std::string_view kAsciiHandlesTable[] = {
    "Night Owl", "KEN",       "Tomo",      "papa-san",  "Moonlight", "J.Smith",
    "Hiro",      "Blue Sky",  "cat lover", "Sysop Jr.", "TAKA",      "Mickey",
    "R2-D2",     "Ace",       "Snoopy",    "Dr.Slump",  "Gonta",     "Kaz",
    "Maru",      "Nobby",     "Q-taro",    "Rocky",     "Sunny",     "Tetsu",
    "Uncle Sam", "Vivi",      "Wanko",     "Yasu",      "Zero",      "MIDNIGHT EXPRESS",
    "shiro",     "kuro",      "GOMA",      "tanuki",    "Pon",       "Hal9000",
    "Nyanko",    "Mr.Lonely", "Sleepy",    "Mocha",
};

}  // namespace

// The arrays stay private to this unit and other code reaches them through these spans. A const
// object at namespace scope has internal linkage by default; the extern declarations in the
// header, seen first, are what make the spans visible elsewhere. A new span therefore needs its
// declaration there too, or users of the name fail to link.
const std::span<const std::string_view> kAsciiWords(kAsciiWordsTable);
// Each span takes its length from its array, so a new row needs no count changed: 40 handles give
// the indexes 0 to 39. The order still matters to whoever picks by index. A row put in the middle
// moves all later ones by one, and even a row added at the end changes the range that size()
// gives.
const std::span<const std::string_view> kAsciiHandles(kAsciiHandlesTable);
// Nouns run from one character to four, which is 2 to 8 bytes, since each character here takes
// two. Some contain others: the bytes of 日本 also begin 日本語 and 日本酒, and 車 ends both 電車 and 自転車. A
// byte search for the short noun therefore also finds the long ones, and a count of hits is not a
// count of the times that entry was picked.
const std::span<const cp932_word> kNouns(kNounsTable);
// Most particles are one character of two bytes; から, まで and より are two characters, so 4 bytes.
// Code that joins them must use the size of the entry and not a fixed width.
const std::span<const cp932_word> kParticles(kParticlesTable);
// No ending carries its own punctuation; the marks are separate constants below. Entries overlap
// at both ends: です begins ですね, ですよ and ですか, and だと思います ends with all of と思います. Finding the text of
// one entry does not show that this entry was the one written.
const std::span<const cp932_word> kPredicates(kPredicatesTable);
// Like the other tables of pairs, this one keeps the two forms in different view types,
// string_view for the CP932 bytes and u8string_view for the UTF-8 text. Passing the readable form
// where log bytes are expected does not compile. The sizes differ as well: 少し is 4 bytes in the
// first form and 6 in the second.
const std::span<const cp932_word> kAdverbs(kAdverbsTable);
// Entries run from two characters to nine: へえ is 4 bytes and おはようございます is 18. The views point into
// string literals, which last as long as the program, so a copied entry can be kept without
// copying its text.
const std::span<const cp932_word> kInterjections(kInterjectionsTable);
// These characters take one byte each in CP932, so here the byte count equals the character count.
// A voicing mark is a character of its own: ｹﾞｰﾑ is four characters and 4 bytes, and ﾃｽﾄ is 3
// bytes against 9 in UTF-8. Code that steps through text two bytes at a time would lose its place
// after an odd one such as ﾃｽﾄ; it has to look at each lead byte to know the width.
const std::span<const cp932_word> kHalfWidth(kHalfWidthTable);
// Handles mix the widths, even within one name: ﾏｰｸⅡ is three single-byte characters and one
// double-byte character, 5 bytes in all. Its Ⅱ belongs to the vendor characters that CP932 adds to
// standard Shift_JIS, so a strict Shift_JIS converter may reject it where a CP932 one does not.
// The first handle, nine double-byte characters, is 18 bytes.
const std::span<const cp932_word> kHandles(kHandlesTable);
// Several endings are also entries of other tables: 募集, 報告 and 感想 are nouns too, and です, 見ました,
// 始めました and ありがとう are sentence endings too. Text is thus not unique across the tables, and a
// lookup by text must say which table it means. A noun followed by an ending can also repeat
// itself, as 募集 with 募集 would.
const std::span<const cp932_word> kTitleEndings(kTitleEndingsTable);
// Rules are 8 to 16 double-byte characters long, so 16 to 32 bytes. In the two longest the source
// literal is broken between the two bytes of one character. Adjacent literals are joined before
// the view is made, so the entry is whole: 23 bytes and 9 bytes make the 32 of the first rule.
// Shortening a rule must remove bytes in pairs, and the same number of characters from the
// readable form.
const std::span<const cp932_word> kSignatureRules(kSignatureRulesTable);
// The vocabulary test holds this table to exactly 16 entries of 1 to 18 bytes, so a new string has
// to replace an old one. The strings are not independent: "^^;" is contained in "(^^;", so text
// with the second also holds the first. The laughing, exploding and sweating marks come once with
// ASCII parentheses and once with full-width ones. Those are different bytes, 4 against 6 for (笑)
// and （笑）, and neither form matches the other.
const std::span<const cp932_word> kYoubunStrings(kYoubunStringsTable);
// The first suffix is the bytes of kExclamation followed by those of kQuestion. Generating code
// that wrote these two marks in a row after a noun would produce one of the strings meant never to
// occur. The same care applies to new entries elsewhere: an ending that began with っす would do it
// as well.
const std::span<const cp932_word> kRareSuffixes(kRareSuffixesTable);

// The literal is in two parts because a hex escape takes in every hex digit that follows. Written
// as one, the A would join the escape and make a single value too large for a char. Split, it
// gives the two bytes 0x81 and 0x41. The same break appears in the tables wherever a second byte
// is a letter from A to F or a to f.
const cp932_word kComma = {
    "\x81"
    "A",
    u8"、"};
// The second byte is the same as an ASCII B. In CP932 a second byte may be a letter or even a
// backslash, as in the noun 噂, which ends in 0x5C and has to be written as an escape. Code that
// looks for an ASCII character in generated text must therefore step over whole characters, or it
// will find halves of others.
const cp932_word kFullStop = {
    "\x81"
    "B",
    u8"。"};
const cp932_word kExclamation = {"\x81I", u8"！"};
// H is likewise outside the hex digits. The mark is two bytes and differs from an ASCII question
// mark, so a search for one does not find the other.
const cp932_word kQuestion = {"\x81H", u8"？"};
// The full-width space is two bytes, the second of them an @ sign. It is not the ASCII blank, so
// splitting at 0x20 leaves it inside the piece; in UTF-8 it takes three bytes.
const cp932_word kWideSpace = {"\x81@", u8"　"};
// The backslash of the second escape ends the first one, so two escapes in a row never need a
// break. As a quotation prefix it adds two bytes to a line where an ASCII > would add one, which
// counts when line lengths are worked out.
const cp932_word kWideQuote = {"\x81\x84", u8"＞"};

// Gives the tables of pairs as one list, so that a check can loop over them without naming each.
// The ASCII tables have another element type and cannot join it. The single marks such as kComma
// are not in a table, so a caller that wants them adds them itself, as the vocabulary test does.
std::span<const std::span<const cp932_word>> all_tables() {
  // The array is static because the function returns a view of it; an automatic array would be
  // gone when the caller read the view. It is filled once, on the first call, and later calls see
  // the same eleven spans. Copying a span copies only a pointer and a length, so the words are not
  // duplicated. A table left out of this list is skipped silently by the tests that go through it.
  static const std::span<const cp932_word> tables[] = {
      kNouns,   kParticles,    kPredicates,     kAdverbs,       kInterjections, kHalfWidth,
      kHandles, kTitleEndings, kSignatureRules, kYoubunStrings, kRareSuffixes,
  };
  // The array turns into a span whose length comes from the initializer, so a further table needs
  // only its name added there.
  return tables;
}

}  // namespace zepra::bench::words
