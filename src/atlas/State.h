#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "datafiles/Records.h"
#include "platform/Rgb.h"

namespace temporama {

// Every variable the atlas's parts share, with its start value, grouped by
// the part that owns it. Tables keep the row/column order in which the code
// indexes them: Table[column][row] where the row is the second index of the
// original (column, row) tables, FillTable[row][column] for the fill table.

// Display calibration and the user's settings.
struct DisplayState {
  float ScreenScale = 1.0f;  // screen height / 480, single precision
  double MapWidth = 638;     // 640 * ScreenScale - 2
  double MapHeight = 459;    // 459 * ScreenScale, not rounded
  // How much larger than designed texts are drawn: screen height / 1080 on
  // a taller screen, 1 up to 1080 lines, where the design's pixel sizes
  // read well; the atlas then reads the same at every size.
  double TextScale = 1;
  double LoopsPerSecond = 0;
  Rgb SeaColour = MakeRgb(0, 0, 255);
  bool DitherDetected = false;
};

// Display switch numbers (index into DisplaySwitch; 1 on, 2 off).
enum SwitchNo : int {
  kSwitchNature = 1,
  kSwitchNations = 7,
  kSwitchAnimations = 9,
  kSwitchDisplayText = 10,
  kSwitchCities = 11,
  kSwitchAutoDisplayText = 12,
  kSwitchSlowForAnimation = 13,
  kSwitchShowBorders = 14,
  kSwitchDisplayClock = 15,
  kSwitchPhotos = 16,
  kSwitchDisplayIcons = 17,
};
constexpr int kSwitchOn = 1;
constexpr int kSwitchOff = 2;

struct SettingsState {
  double DelayPeriod = 100;
  bool AutomaticMode = false;
  // The timeline's play: seconds each caption is held before the run moves
  // on by itself, 0 while paused (captions wait for a click); the chosen
  // speed (an index of PlaySpeeds) is kept while paused.
  double PlaySeconds = 0;
  int PlaySpeed = 0;
  std::array<int, 18> DisplaySwitch{};  // 1..17
  std::array<int, 12> CategoryMark{};   // 1..11
};

struct DataFileNames {
  std::string DataDir;
  std::string EventFileName = "history1.dat";
  std::string NameFileName = "history2.dat";
  std::string DetailFileName = "history3.dat";
  std::string TrackFileName = "history4.dat";
  std::string WaterLineFileName = "history5.dat";
  std::string CoastFileName = "history6.dat";
  std::string SeaPointFileName = "history7.dat";
  bool RecordsScrambled = true;
};

// The map view in degrees (longitude positive west) and its derived edges.
struct ViewState {
  double ViewTopLat = 80, ViewLeftLon = 180, ViewLatSpan = 140, ViewLonSpan = 360;
  double EdgeWest = 180, EdgeEast = -180, EdgeNorth = 80, EdgeSouth = -60;
};

// The full script's period: 3,600,000 BC to 1997.
constexpr double kFullScriptStart = -3600000.997;
constexpr double kScriptEnd = 1997;

// A move in time asked for during a run: to the tick that first reaches a
// date, or back to the caption shown before the current one.
struct TimeMove {
  enum class Kind { None, ToDate, PreviousCaption };
  Kind kind = Kind::None;
  double date = 0;  // ToDate
  // PreviousCaption: whether the move was asked while a caption waited (the
  // previous caption is then the one before it, else the last one shown).
  bool fromWaitingCaption = false;
  // ToDate: an event of the tick gone to (a search result) whose caption is
  // shown first; 0 for none.
  int record = 0;
};

// StopRequested while a run unwinds to make a time move.
constexpr int kStopForTimeMove = 2;

struct PlayerState {
  bool ScriptRunning = false;
  double StartDate = 0, EndDate = 0, CurrentDate = 0;
  double TimeStep = 0;
  int DetailLevel = 0;
  int EventRecordNo = 1;
  int TrackRecordNo = 1;
  int StopRequested = 0;
  bool AwaitingClick = false;
  int HeadingShown = 0;
  int KeyState = 0;
  bool ReplayRunning = false;
  int MouseX = 0, MouseY = 0;
  // The event whose title caption slot 0 shows (what "Detail" shows).
  int CaptionedRecord = 0;
  // The event whose "Read more" link each caption slot shows (0: none).
  int ReadMoreRecord[2] = {0, 0};
  // Set when the main window is being closed: every wait and run ends.
  bool Closing = false;
  // True while a seek plays the script quietly: no yields, no waits.
  bool Seeking = false;
  // Values of the run that last from one tick to the next: 9999 while the
  // event chain goes on, 0 once its end has been played; whether the run
  // replays the events in force at its start; the years from the clock to
  // the next unplayed record, found after each tick's events.
  int ChainLimit = 9999;
  bool ReplayAtStart = false;
  double NextEventGap = 0;
  // The clock of the tick before the current one (minus infinity on the
  // first tick).
  double PreviousClock = 0;

  // Time moves: the move the run unwinds for (StopRequested is then
  // kStopForTimeMove); the captions the text step has shown on this tick;
  // while a move plays a tick quietly up to one of its captions, that
  // caption's number on the tick (0: none).
  TimeMove PendingMove;
  int CaptionsThisTick = 0;
  int QuietUntilCaption = 0;

  EventRecord CurEvent, AuxEvent;
  NameRecord CurName;
  DetailLine CurDetail;
  TrackRecord CurTrack;
};

// One moving animation (row of AnimTable).
struct AnimRow {
  int state = 0;  // 0 free; 1, 2 started; 3 on the map with caption shown; 4 placed
  int record = 0;
  int picture = 0;
  double startDate = 0, endDate = 0;
  int startX = 0, startY = 0;
  double xSpeed = 0, ySpeed = 0;
  int currentX = 0, currentY = 0;
  bool operator==(const AnimRow&) const = default;
};

// One of the four border tables: five Integer columns per row (x1, y1, x2,
// y2, coast flag) and two date columns (from, until); rows from 1.
struct BorderTableStore {
  std::vector<std::array<std::int16_t, 5>> Table;
  std::vector<std::array<double, 2>> Dates;
  int Top = -1;
  explicit BorderTableStore(int rows) : Table(static_cast<std::size_t>(rows) + 1), Dates(Table.size()) {}
  int Rows() const { return static_cast<int>(Table.size()) - 1; }
  bool operator==(const BorderTableStore&) const = default;
};
constexpr std::int16_t kFreeBorderRow = -999;

// Columns of the marker tables IconTable and TownTable: 1 while the slot is
// free (0 in use), and the event the marker stands for.
constexpr std::size_t kMarkerFree = 0, kMarkerEvent = 1;
// Columns of HiddenIcons: the icon number (0: a free row), its place and
// the event.
constexpr std::size_t kHiddenIconNo = 0, kHiddenX = 1, kHiddenY = 2, kHiddenEvent = 3;
// Columns of a FillTable row: the fill box, the event's icon position, the
// event, the colour number and the event's level.
constexpr std::size_t kFillBoxLeft = 0, kFillBoxTop = 1, kFillBoxRight = 2, kFillBoxBottom = 3, kFillIconX = 4,
                      kFillIconY = 5, kFillEvent = 6, kFillColour = 7, kFillLevel = 8;

// The tables of everything the player has put on the map; emptied at the
// start of every run.
struct TablesState {
  std::array<std::array<std::int16_t, 51>, 2> IconTable{};
  std::array<double, 51> IconUntil{};
  int IconCount = 0;

  std::array<std::array<std::int16_t, 31>, 4> HiddenIcons{};
  std::array<double, 31> HiddenUntil{};
  int HiddenTop = -1;

  std::array<std::array<std::int16_t, 21>, 2> TownTable{};
  std::array<double, 21> TownUntil{};
  int TownCount = 0;

  std::array<std::array<std::int16_t, 9>, 301> FillTable{};
  std::array<double, 301> FillUntil{};
  int FillTop = -1;

  std::array<AnimRow, 20> AnimTable{};
  int AnimTop = -1;

  std::array<int, 21> LabelFree{};
  std::array<double, 21> LabelUntil{};
  int LabelCount = 0;

  std::array<int, 13> KeyColour{};
  std::array<double, 13> KeyUntil{};
  std::array<std::string, 13> KeyName{};

  // Which border table a segment goes to is decided by its place on the map.
  int BorderTableSwitch = 1;
  BorderTableStore Border{1000};
  BorderTableStore America{300};
  BorderTableStore Rest{650};
  BorderTableStore Asia{400};

  // The water-line list of the last base map: x1, y1, x2, y2 per entry from 1.
  std::array<std::array<int, 161>, 4> WaterLines{};
  int WaterLineCount = 0;

  bool operator==(const TablesState&) const = default;
};

// Variables of the main window itself.
struct MainWindowState {
  bool Activated = false;
  EventRecord FirstEvent;
  std::array<double, 23> EraStart{};  // 1..22
  int LastLookupEvent = 0;
  int TimelineCursorX = -1;  // where the timeline's cursor was last drawn
};

struct State {
  DisplayState display;
  SettingsState settings;
  DataFileNames files;
  ViewState view;
  PlayerState player;
  TablesState tables;
  MainWindowState form1;
};

}  // namespace temporama
