// The places the shell can show: every page and overlay has one. The numbers are the ones the
// driver's scripts and JSON view use, so a slot keeps its number for good.
#pragma once

#include <array>

namespace qq {

enum class Slot : int {
  None = -1,  // no page is alive (during a fade, or on the sound settings page)
  Talk = 0,
  MessageBox = 1,
  Title = 2,
  SoundSettings = 3,
  Surname = 4,
  Precepts = 5,
  FoundersLooks = 6,
  PersonCard = 7,
  PersonRecord = 8,
  YearOpening = 10,
  DreamGuidance = 11,
  ItemShop = 12,
  HallOfFame = 13,
  FamilyInfo = 14,
  DreamResult = 15,
  YearClose = 16,
  Worship = 17,
  YearAdvance = 18,
  YearlyKeywords = 19,
  GameEnd = 20,
  LifeEvents = 21,
  RenownShop = 22,
  Tips = 23,
  LineOfHeads = 24,
  HallCard = 25,
  Achievements = 26,
  Notice = 27,
  MemberList = 28,
  Menu = 29,
  Question = 30,
  ClanRegister = 31,
  HistoryBook = 40,
  HistoryCharts = 41,
  HistorySummary = 42,
  FastForward = 43,
  FastProgress = 44,
  Moment = 50,
  Agreement = 100,
  Opening = 101,
  AgreementText = 102,
};

// The pages of a year, in the order a year runs through them; each has the auto-mode wait.
inline constexpr std::array<Slot, 5> kYearChain = {
    Slot::YearOpening, Slot::YearlyKeywords, Slot::LifeEvents, Slot::YearClose, Slot::YearAdvance};

constexpr int slotNumber(Slot s) {
  return static_cast<int>(s);
}

}  // namespace qq
