// The end page with its credits, chronicle replay and export; the hall of fame with its card; the
// achievements page.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/atomic_file.h"
#include "core/text.h"
#include "game/saves.h"
#include "support/clan.h"
#include "ui/palette.h"

namespace qq {
namespace {

using test::Begin;
using test::Clan;
using test::Files;
using test::World;

// The fields of every row of a CSV file, as Python's csv module reads it.
std::vector<std::vector<std::string>> readCsv(const std::filesystem::path& file) {
  // Python's reader stands in for any outside program, so the export is not judged by this
  // program's own idea of CSV. The rows come back as JSON, which keeps commas, quotes and empty
  // fields apart. The path goes to the shell in single quotes and so must not contain one itself.
  const std::string cmd =
      "python3 -c \"import csv, json, sys; "
      "print(json.dumps(list(csv.reader(open(sys.argv[1], newline='', encoding='utf-8')))))\" '" +
      file.string() + "'";
  // The deleter is pclose, so the pipe is closed and the child waited for even when the parsing
  // below throws.
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(cmd.c_str(), "r"), ::pclose);
  if (!pipe) throw std::runtime_error("python3 could not be started");
  std::string out;
  char buf[4096];
  // Reads until the pipe is empty. If Python fails it prints no JSON, and the parse of the empty
  // text throws, which fails the calling test.
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, pipe.get())) > 0;) out.append(buf, n);
  return nlohmann::json::parse(out).get<std::vector<std::vector<std::string>>>();
}

// A founded clan whose record is set by hand to 71 years ending in the year -150, so that the
// texts on the end page and in the hall of fame can be foretold.
struct Ending : Clan {
  Ending() : Clan(5, Begin::Founded, Files::Kept) {
    FamilyRecord& f = gd.FamilyData;
    f.last = 71;
    f.year = -150;
    f.rank = "子爵";
    f.generations = 3;
    f.identity = FamilyStanding::Gentry;
    f.spnpc = 2;
    f.faming = {"纸", "犁"};
  }
  void reach(int end) {
    // The cast lets a test pass a number that has no end text of its own, such as 9.
    gd.FamilyData.end = static_cast<EndCode>(end);
    visit(Slot::GameEnd);
  }
  const std::string& txt() { return get("txt").text; }
  const std::string& ending() { return get("ending").text; }
  bool buttonsShown() { return get("GameRest").visible && get("saveRecord").visible; }
  std::filesystem::path exportFile() { return dir.path() / "MYHistory.txt"; }
  std::string exported() { return readWholeFile(exportFile()).value_or("<none>"); }
};

TEST(GameEnd, EveryEndCodeHasItsText) {
  const std::vector<std::pair<int, std::string>> openings = {{0, "恭喜恭喜！"},
                                                             {1, "因为入不敷出"},
                                                             {2, "因为家主去世"},
                                                             {3, "因为民不聊生，王室腐朽"},
                                                             {4, "因为想要建立家族的王朝"},
                                                             {5, "因为国家负债过高"}};
  for (const auto& [end, opening] : openings) {
    Ending e;
    e.reach(end);
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    EXPECT_EQ(e.ending().rfind(opening, 0), 0u) << end << ": " << e.ending();
    EXPECT_EQ(e.audio.lastBGM, "gamend");
  }
  Ending three, five;
  three.reach(3);
  five.reach(5);
  // Sizes are in UTF-8 bytes, three for each of these characters: 9 for two and 6 for one. Cutting
  // by them therefore never splits a character.
  const std::string two = "吧……", one = "吧…";
  EXPECT_EQ(three.ending().substr(three.ending().size() - two.size()), two);
  EXPECT_EQ(five.ending().substr(five.ending().size() - one.size()), one);
  EXPECT_NE(five.ending().substr(five.ending().size() - two.size()), two);
  EXPECT_EQ(five.ending().find("因为国家负债过高，民不聊生，王室腐朽"), 0u);

  // An end code outside the list above must still give the player some text.
  Ending odd;
  odd.reach(9);
  EXPECT_FALSE(odd.ending().empty());
}

TEST(GameEnd, ClosesTheSaveAndEntersTheHallOfFame) {
  Ending e;
  // Puts an open save on disk first, so that there is one for the end page to close.
  e.gd._savedata();
  e.reach(2);
  // What a later run finds on disk.
  Random rng(1);
  ShellNotifier quiet;
  // A second GameData over the same folder knows only what was written, not what the first still
  // holds in memory.
  GameData later(rng, e.tables, e.dir.path(), quiet);
  later._loaddata();
  // An empty savename is what marks a save as closed.
  EXPECT_EQ(later.FamilyData.savename, "");
  EXPECT_EQ(later.FamilyData.name, "王") << "the rest of the record stays";
  later.files().readHistory(later.history);
  EXPECT_EQ(later.history[0].show, "王氏，延续71年，最高地位：子爵");
  EXPECT_EQ(later.history[0].year, -150);
  EXPECT_EQ(later.history[1].show, "虚位以待");
}

// The store files as a run left them when it stopped, laid into the folder of a fresh run.
void carryOver(const std::filesystem::path& from, World& to) {
  for (const char* f : {kSaveFile, kJournalFile, kEventFile, kHistoryFile, kChengjiuFile}) {
    // Files the earlier run never wrote are passed over, so the new folder lacks them too.
    if (const auto bytes = readWholeFile(from / f)) {
      ASSERT_TRUE(writeFileAtomic(to.dir.path() / f, *bytes));
    }
  }
}

int entriesOf(const std::filesystem::path& dir, const std::string& clanid) {
  HallOfFame list{};
  const auto bytes = readWholeFile(dir / kHistoryFile);
  // A missing or unreadable hall gives -1, which cannot be mistaken for a hall without the clan,
  // which gives 0.
  if (!bytes || !saves::decodeHistory(*bytes, list)) return -1;
  return static_cast<int>(std::count_if(list.begin(), list.end(),
                                        [&](const HallEntry& h) { return h.clanid == clanid; }));
}

TEST(GameEnd, TheClanEntersTheHallOfFameBeforeItsSaveIsClosed) {
  Ending e;
  e.gd._savedata();
  std::vector<std::string> writes;
  // The save is whole or the step after it, in the journal: what the files hold after each write.
  const std::filesystem::path dir = e.dir.path();
  auto note = [&](const std::filesystem::path& p) {
    std::string what = p.filename().string();
    FamilyRecord f;
    // Both files are decoded together, because the newest state may stand in the journal alone. If
    // they do not decode, the plain file name is noted and the expected list below does not match.
    if ((what == kSaveFile || what == kJournalFile) &&
        saves::decodeSaveFiles(readWholeFile(dir / kSaveFile).value_or(""),
                               readWholeFile(dir / kJournalFile).value_or(""), f))
      what = f.savename.empty() ? "save closed" : "save open";
    writes.push_back(what);
  };
  SaveGuard& guard = e.gd.files().saveGuard();
  // Both hooks do the real write first and take the note afterwards, so that note reads the state
  // which that write left on disk.
  guard.writer = [&](const std::filesystem::path& p, std::string_view bytes) {
    const bool ok = writeFileAtomic(p, bytes);
    note(p);
    return ok;
  };
  guard.appender = [&](const std::filesystem::path& p, std::string_view bytes, bool fresh) {
    const bool ok = appendFileDurably(p, bytes, fresh);
    note(p);
    return ok;
  };
  e.reach(2);
  // The comparison is of the whole list, so an extra write fails as surely as the wrong order.
  EXPECT_EQ(writes, (std::vector<std::string>{kHistoryFile, "save closed"}));
}

TEST(GameEnd, ARestartBetweenItsTwoWritesFindsTheClanFinishedAndInTheHallOnce) {
  Ending e;
  const std::string mark = e.gd.FamilyData.clanid;
  // An empty mark would count entries that carry no id as this clan's.
  ASSERT_FALSE(mark.empty());
  e.gd._savedata();
  // Stopped right after the hall of fame was written: the save on disk is still open.
  e.gd.files().saveGuard().writer = [](const std::filesystem::path& p, std::string_view bytes) {
    // Refuses the save file alone; the hall of fame still goes to disk.
    return p.filename() != kSaveFile && writeFileAtomic(p, bytes);
  };
  // Closing the save could also go through the journal, so appends are refused as well. With both
  // ways shut the save on disk stays open.
  e.gd.files().saveGuard().appender = [](const std::filesystem::path&, std::string_view, bool) {
    return false;
  };
  e.reach(2);
  World later;
  carryOver(e.dir.path(), later);
  later.shell.start();
  ASSERT_TRUE(later.until(Slot::Title));
  ASSERT_TRUE(later.press("YesData"));
  EXPECT_NE(later.shell.Talk(), nullptr) << "a new clan is founded, not the finished one offered";
  EXPECT_EQ(later.gd.FamilyData.savename, "");
  FamilyRecord onDisk;
  ASSERT_TRUE(saves::decodeSave(*readWholeFile(later.dir.path() / kSaveFile), onDisk));
  EXPECT_EQ(onDisk.savename, "") << "the save is closed now";
  // The second run finishes closing the save without entering the clan again.
  EXPECT_EQ(entriesOf(later.dir.path(), mark), 1);
}

TEST(GameEnd, ARestartBeforeTheHallOfFameWasWrittenContinuesTheClan) {
  Ending e;
  const std::string mark = e.gd.FamilyData.clanid;
  // The end is part of the save before the end page opens, so the run that continues the clan can
  // find it finished.
  e.gd.FamilyData.end = EndCode::NoHeir;
  e.gd._savedata();
  // The hall of fame cannot be written, the save could be.
  e.gd.files().saveGuard().writer = [](const std::filesystem::path& p, std::string_view bytes) {
    // The opposite case to the test above: only the hall of fame is refused, while the save and
    // its journal can be written. That the clan is continued below shows the save was not closed
    // ahead of its entry.
    return p.filename() != kHistoryFile && writeFileAtomic(p, bytes);
  };
  e.reach(2);
  World later;
  carryOver(e.dir.path(), later);
  later.shell.start();
  ASSERT_TRUE(later.until(Slot::Title));
  ASSERT_TRUE(later.press("YesData"));
  EXPECT_EQ(later.shell.Talk(), nullptr);
  ASSERT_TRUE(later.until(Slot::YearOpening)) << "the clan is continued";
  // The number of tries is bounded, so a clan that never reaches its end fails the assertion below
  // instead of hanging the test.
  for (int i = 0; i < 20 && later.shell.slot() != Slot::GameEnd; ++i) {
    later.press("next");
    later.advance(1.0);
  }
  ASSERT_EQ(later.shell.slot(), Slot::GameEnd) << "its year opening finds it ended";
  EXPECT_EQ(entriesOf(later.dir.path(), mark), 1);
}

TEST(GameEnd, CreditsThenTheChronicleOneLineASecondUnderTheEndingThatStays) {
  Ending e;
  e.gd.FamilyData.record = {"-221年，一", "-220年，二", "5年，三"};
  e.reach(1);
  // Kept as a copy, to be compared with what the page shows once the replay is over.
  const std::string ending = e.ending();
  // The first year is worked out from the last: 71 years before -150 is -221.
  EXPECT_EQ(e.get("clan").text, "王氏家族　公元前 221 年至公元前 150 年　传承 71 年");
  // The steps put the clock at 2.9, 3.1, 4.1 and 5.1 seconds, so each check falls clear of the
  // moment when a text is due.
  e.advance(2.9);
  EXPECT_EQ(e.txt(), "");
  e.advance(0.2);
  EXPECT_EQ(e.txt(), "游戏制作：青山客，白水客");
  EXPECT_FALSE(e.buttonsShown());
  e.advance(1.0);
  EXPECT_EQ(e.txt(), "感谢所有参加内测的玩家");
  EXPECT_FALSE(e.buttonsShown());
  e.advance(1.0);
  EXPECT_TRUE(e.buttonsShown()) << "from five seconds on";
  EXPECT_EQ(e.txt(), "公元前 221 年，一") << "years as the player reads them";
  e.advance(1.0);
  EXPECT_EQ(e.txt(), "公元前 221 年，一\n公元前 220 年，二") << "the chronicle scrolls up";
  // Two steps of a second bring the third line and then the closing line.
  e.advance(1.0);
  e.advance(1.0);
  EXPECT_EQ(e.txt(),
            "公元前 221 年，一\n公元前 220 年，二\n公元 5 年，三\n闲云工坊，做自己想玩的游戏");
  e.advance(30);
  // Takes the text after the last line break. Half a minute later the closing line is still the
  // last one.
  EXPECT_EQ(e.txt().substr(e.txt().rfind('\n') + 1), "闲云工坊，做自己想玩的游戏");
  EXPECT_TRUE(e.buttonsShown());
  EXPECT_EQ(e.ending(), ending) << "the ending stays for the whole page";
  EXPECT_EQ(e.gd.FamilyData.record[0], "-221年，一") << "the stored lines keep their form";
}

TEST(GameEnd, ChronicleYearsAsThePlayerReadsThem) {
  // Only a number of one to four digits in front of 年, with or without a minus, is rewritten. A
  // bare minus, five digits or no number at all leave the line as it was, and year 0 counts as 公元.
  const std::pair<const char*, const char*> cases[] = {
      {"-221年，一", "公元前 221 年，一"},  {"1600年，终", "公元 1600 年，终"},
      {"0年，零", "公元 0 年，零"},         {"年，无年份", "年，无年份"},
      {"-年，无数字", "-年，无数字"},       {"12345年，太长", "12345年，太长"},
      {"家族获得了称号", "家族获得了称号"}, {"", ""},
  };
  for (const auto& [stored, shown] : cases) EXPECT_EQ(readableYear(stored), shown) << stored;
}

TEST(GameEnd, TheReplayGoesFasterScrollsBackAndSkipsToItsEnd) {
  Ending e;
  for (int i = 0; i < 40; ++i)
    e.gd.create_record("第" + std::to_string(i) + "件事", LineKind::Other, {});
  e.reach(1);
  e.advance(5.1);
  ASSERT_TRUE(e.press("faster"));
  EXPECT_EQ(e.get("faster").text, "原速");
  // Event 0 comes at 5 seconds and event 1 at 6, still at the old pace. From there a line comes
  // every 0.25 seconds, so event 9 falls at 8.0, just before the clock stops at 8.1.
  e.advance(3.0);  // the line already waiting comes after its second, then four a second
  EXPECT_NE(e.txt().find("第9件事"), std::string::npos) << "four lines a second: " << e.txt();
  EXPECT_EQ(e.txt().find("第0件事"), std::string::npos) << "the oldest scrolled out of the box";
  EXPECT_TRUE(e.get("scrollDown").disabled) << "already at the newest line";

  ASSERT_TRUE(e.press("scrollUp"));
  EXPECT_EQ(e.txt().find("第9件事"), std::string::npos) << e.txt();
  EXPECT_FALSE(e.get("scrollDown").disabled);
  // More presses than the way back needs, so the surplus ones also show that scrolling stops at
  // the first line.
  for (int i = 0; i < 10; ++i) e.press("scrollUp");
  EXPECT_EQ(e.txt().rfind("公元前 150 年，第0件事", 0), 0u) << "back to the first line";
  EXPECT_TRUE(e.get("scrollUp").disabled);

  ASSERT_TRUE(e.press("skipEnd"));
  EXPECT_NE(e.txt().find("第39件事"), std::string::npos) << e.txt();
  EXPECT_EQ(e.txt().substr(e.txt().rfind('\n') + 1), "闲云工坊，做自己想玩的游戏");
  EXPECT_FALSE(e.get("skipEnd").visible);
  // A negative nextDue means that nothing is scheduled any more: skipping has to cancel the
  // waiting line as well as show the rest.
  EXPECT_LT(e.sched.nextDue(), 0) << "nothing of the replay is left to tell";
  e.advance(30);
  // The first and the last place of the name are the same, so the closing line was not added again
  // by a late timer.
  EXPECT_EQ(e.txt().find("闲云工坊"), e.txt().rfind("闲云工坊")) << "the closing line once";
}

TEST(GameEnd, EmptyChronicleGoesFromTheButtonsToTheClosingLine) {
  Ending e;
  e.gd.FamilyData.record.clear();
  e.reach(2);
  e.advance(5.1);
  EXPECT_TRUE(e.buttonsShown());
  EXPECT_EQ(e.txt(), "闲云工坊，做自己想玩的游戏");
  ASSERT_TRUE(e.press("saveRecord"));
  // With no lines the file is a single line feed, which Python's reader returns as one row without
  // fields.
  EXPECT_EQ(e.exported(), "\n");
  EXPECT_EQ(readCsv(e.exportFile()).size(), 1u);
}

TEST(GameEnd, RestartDuringThePlaybackStopsIt) {
  Ending e;
  for (int i = 0; i < 20; ++i)
    e.gd.create_record("第" + std::to_string(i) + "件事", LineKind::Other, {});
  e.reach(1);
  // Stops in the middle of the replay, with most of the 20 lines still to come.
  e.advance(6.1);
  ASSERT_TRUE(e.press("GameRest"));
  EXPECT_EQ(e.audio.lastBGM, "bgm");
  EXPECT_EQ(e.audio.lastFx, "effect3") << "with the shell's fade";
  ASSERT_TRUE(e.until(Slot::Title));
  const std::uint64_t pages = e.shell.pageSerial();
  e.advance(30);
  EXPECT_EQ(e.shell.slot(), Slot::Title);
  // An unchanged serial shows that no leftover timer opened a page during the half minute, not
  // even the title page anew.
  EXPECT_EQ(e.shell.pageSerial(), pages);
  EXPECT_LT(e.sched.nextDue(), 0) << "no line of the replay is still waiting";
}

TEST(GameEnd, ExportIsOneCsvLineThatAReaderSplitsBackIntoTheChronicle) {
  Ending e;
  const std::vector<std::string> lines = {
      "-221年，王承迎娶了赵娥，花费聘礼五十两,获得嫁妆三十两",  // ASCII comma
      "-220年，族人说\"家和万事兴\"",                           // quotes
      "-219年，全角的逗号，不必加引号",
      "",
  };
  e.gd.FamilyData.record = lines;
  e.reach(1);
  e.advance(5.1);
  ASSERT_TRUE(e.press("saveRecord"));
  EXPECT_EQ(e.audio.lastUi, "zhi2");
  EXPECT_EQ(e.message(), "家族史已导出到\n" + e.exportFile().string()) << "success says where";
  ASSERT_TRUE(e.press("msgBT"));
  const std::vector<std::vector<std::string>> rows = readCsv(e.exportFile());
  ASSERT_EQ(rows.size(), 1u);
  // The export holds the lines as they are stored, with -221年 and not the 公元前 form the page shows.
  // The empty last line must come back as an empty field.
  EXPECT_EQ(rows[0], lines);

  const std::string raw = e.exported();
  // The first line feed is also the last byte, so there is no other in the file.
  EXPECT_EQ(raw.find('\n'), raw.size() - 1) << "one line ending in one line feed";
  EXPECT_EQ(raw.rfind("\"-221年", 0), 0u) << "the line with a comma is quoted";
  EXPECT_NE(raw.find(",-219年"), std::string::npos) << "the full-width comma needs no quotes";

  // Drops the empty last line, which leaves three of the four fields for the second export.
  e.gd.FamilyData.record.rewrite([](auto& lines) { lines.pop_back(); });
  ASSERT_TRUE(e.press("saveRecord"));
  const auto again = readCsv(e.exportFile());
  ASSERT_EQ(again.size(), 1u) << "a second export replaces the first";
  EXPECT_EQ(again[0].size(), 3u);
}

TEST(GameEnd, ExportThatCannotBeWrittenSaysSo) {
  Ending e;
  e.gd.FamilyData.record = {"-221年，一"};
  // A folder of that name makes the write fail whatever rights the user running the test has.
  std::filesystem::create_directory(e.exportFile());  // a folder where the file should go
  e.reach(1);
  e.advance(5.1);
  ASSERT_TRUE(e.press("saveRecord"));
  EXPECT_EQ(e.message(), "存储失败");
  ASSERT_TRUE(e.press("msgBT"));
  e.advance(1.0);
  EXPECT_EQ(e.txt(), "公元前 221 年，一\n闲云工坊，做自己想玩的游戏") << "the page goes on";
}

// ------------------------------------------------------------------ hall of fame

HallEntry entry(const std::string& name, int last, int year) {
  HallEntry h;
  h.name = name;
  h.last = last;
  h.year = year;
  h.rank = "伯爵";
  h.identity = "世家";
  h.generations = 4;
  h.spnpc = 1;
  h.faming = 3;
  // The same form the end page gives a finished clan, for example 王氏，延续71年，最高地位：伯爵.
  h.show = name + "氏，延续" + std::to_string(last) + "年，最高地位：伯爵";
  return h;
}

void openHall(Clan& c) {
  c.shell.PageNext(Slot::HallOfFame);
  ASSERT_TRUE(c.until(Slot::HallOfFame));
}

TEST(HallOfFame, FirstStartTellsThereIsNoHistoryAndOpensNothing) {
  Clan c(5, Begin::Founded, Files::Kept);
  openHall(c);
  EXPECT_EQ(c.message(), "还没有任何家族历史，快去创造历史吧");
  ASSERT_TRUE(c.press("msgBT"));
  c.shell.advance(0);
  for (int k = 0; k < 9; ++k) {
    EXPECT_EQ(c.get("paimingBT", k).text, "虚位以待");
    // An empty place accepts the press but opens nothing, which the check on the overlays after
    // the loop confirms.
    ASSERT_TRUE(c.press("paimingBT", k));
  }
  EXPECT_TRUE(c.shell.layers().overlays.empty());
}

TEST(HallOfFame, AfterOneFinishedGameOnlyTheFirstPlaceOpens) {
  Ending e;
  e.reach(2);
  e.shell.PageNext(Slot::HallOfFame);
  ASSERT_TRUE(e.until(Slot::HallOfFame));
  // With one entry in the hall, the message about having no history must stay away.
  EXPECT_EQ(e.message(), "");
  EXPECT_EQ(e.get("paimingBT", 0).text, "王氏，延续71年，最高地位：子爵");
  for (int k = 1; k < 9; ++k) {
    EXPECT_EQ(e.get("paimingBT", k).text, "虚位以待");
    ASSERT_TRUE(e.press("paimingBT", k));
  }
  EXPECT_TRUE(e.shell.layers().overlays.empty());
  ASSERT_TRUE(e.press("paimingBT", 0));
  EXPECT_EQ(e.audio.lastUi, "zhi2");
  ASSERT_EQ(e.shell.layers().overlays.size(), 1u);
}

TEST(HallOfFame, CardShowsEveryFigureWithoutPausing) {
  Clan c(5, Begin::Founded, Files::Kept);
  HallOfFame list;
  // The first place holds another clan with other figures, so a card opened for the wrong place
  // shows up in the fields below.
  list[0] = entry("司马", 300, 79);
  list[1] = entry("王", 71, -150);
  c.storeHallOfFame(list);
  openHall(c);
  ASSERT_TRUE(c.press("paimingBT", 1));
  // The reference is good only while the card is open; after the press on its close button it is
  // not used again.
  Overlay& card = *c.shell.layers().overlays.back();
  EXPECT_EQ(card.layout, "hall_card");
  const std::vector<std::pair<const char*, const char*>> fields = {{"name", "王"},
                                                                   {"last", "71"},
                                                                   {"rank", "伯爵"},
                                                                   {"spnpc", "1"},
                                                                   {"year", "公元前 150 年"},
                                                                   {"generations", "4"},
                                                                   {"identity", "世家"},
                                                                   {"faming", "3"}};
  for (auto [name, text] : fields) EXPECT_EQ(card.screen.get(name).text, text) << name;
  EXPECT_FALSE(c.shell.paused());
  // The card leaves the page beneath in use: its back button still takes presses.
  EXPECT_TRUE(c.shell.accepts(*c.shell.NowNode(), c.shell.NowNode()->screen.get("back")));

  ui::Control& close = card.screen.get("_back");
  c.shell.press(card, close);
  c.shell.advance(0);
  EXPECT_TRUE(c.shell.layers().overlays.empty());
  EXPECT_EQ(c.shell.Msg(), nullptr);
  ASSERT_TRUE(c.press("back"));
  EXPECT_TRUE(c.until(Slot::Title));
}

TEST(HallOfFame, TheTenthPlaceIsKeptButHasNoButton) {
  Clan c(5, Begin::Founded, Files::Kept);
  HallOfFame list;
  for (int i = 0; i < 10; ++i)
    list[static_cast<std::size_t>(i)] = entry("姓" + std::to_string(i), 100 - i, 0);
  c.storeHallOfFame(list);
  openHall(c);
  EXPECT_EQ(c.shell.NowNode()->screen.count("paimingBT"), 9);
  for (int k = 0; k < 9; ++k)
    EXPECT_EQ(c.get("paimingBT", k).text, list[static_cast<std::size_t>(k)].show);
  EXPECT_EQ(c.gd.history[9].name, "姓9");
}

// ------------------------------------------------------------------ achievements

const std::vector<std::string> kPageOrder = {"lastyear1",  "lastyear2", "lastyear3", "lastyear4",
                                             "faming1",    "faming2",   "royal",     "royalyear1",
                                             "royalyear2", "npcnum",    "spnpcnum",  "renown"};

TEST(Achievements, FreshRunShowsNoneAndCreatesTheStore) {
  Clan c(5, Begin::Founded, Files::Kept);
  c.shell.PageNext(Slot::Achievements);
  ASSERT_TRUE(c.until(Slot::Achievements));
  for (int i = 0; i < 12; ++i) EXPECT_EQ(c.get("status", i).text, "未达成") << kPageOrder[i];
  EXPECT_TRUE(std::filesystem::exists(c.dir.path() / kChengjiuFile));
}

TEST(Achievements, FlagsOfAnEarlierGameShowInThePageOrder) {
  // These stand at rows 9, 7, 0 and 11 of the page, the first and the last among them, so a
  // shifted or swapped order is noticed.
  for (const char* reached : {"npcnum", "royalyear1", "lastyear1", "renown"}) {
    Clan c(5, Begin::Founded, Files::Kept);
    {
      Random rng(2);
      ShellNotifier quiet;
      // The flag is set through another GameData over the same folder, which is gone before the
      // page opens. The page can therefore learn of it only from the stored file.
      GameData earlier(rng, c.tables, c.dir.path(), quiet);
      earlier.AddChengjiu(reached, "");
    }
    c.shell.PageNext(Slot::Achievements);
    ASSERT_TRUE(c.until(Slot::Achievements));
    for (int i = 0; i < 12; ++i) {
      const ui::Control& status = c.get("status", i);
      const bool on = kPageOrder[static_cast<std::size_t>(i)] == reached;
      EXPECT_EQ(status.text, on ? "达成" : "未达成") << reached << " row " << i;
      // Checked both ways: the reached row has the seal red, and the other eleven must not have
      // it.
      EXPECT_EQ(status.color == ui::palette::kSeal, on) << reached << " row " << i;
    }
    ASSERT_TRUE(c.press("back"));
    EXPECT_TRUE(c.until(Slot::Title));
  }
}

}  // namespace
}  // namespace qq
