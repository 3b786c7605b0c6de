#pragma once

// The running game's world held in memory: files in a map, a clock the test
// sets, boxes recorded and answered by the test, writes that fail on demand
// or when the disk is full, and windows that only record what they were given.

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "console/display.h"
#include "console/platform.h"

namespace zuzhra::testing {

struct Box {
    BoxKind kind;
    std::string text;
};

class MemoryPlatform : public Platform {
  public:
    bool FileExists(const std::string& name) override;
    bool IsSpecial(const std::string& name) override { return special.count(name) > 0; }
    std::string ReadFile(const std::string& name) override;
    void WriteFile(const std::string& name, const std::string& bytes) override;
    void WriteFileSet(const FileSet& set) override;
    void AppendFile(const std::string& name, const std::string& bytes) override;
    void RenameFile(const std::string& from, const std::string& to) override;
    void RemoveFile(const std::string& name) override;
    bool Writable(const std::string& name) override;
    double Now() override { return now; }
    void ShowBox(BoxKind kind, const std::string& text) override;
    bool Ask(const std::string& text) override {
        questions.push_back(text);
        if (onQuestion) onQuestion(text);
        return answer;
    }
    size_t Choose(const std::string& text, const std::vector<std::string>& buttons) override;
    void Later(std::function<void()> task) override { later.push_back(std::move(task)); }

    // Runs what waits for the current event to end, as the event loop would,
    // including what those tasks leave for later themselves.
    void RunLater();

    // The texts of the boxes shown so far.
    std::vector<std::string> BoxTexts() const;
    // Bytes the files take together.
    size_t UsedBytes() const;

    std::map<std::string, std::string> files;
    // Names that are folders: they exist, but as no file.
    std::set<std::string> folders;
    // Names that are pipes or devices: neither a file nor a folder.
    std::set<std::string> special;
    // Files that exist but cannot be read.
    std::set<std::string> unreadable;
    // Folders ("." is the game folder) that take no new files and whose files
    // cannot be replaced; a write of a file inside one fails.
    std::set<std::string> readOnlyFolders;
    // Names whose writes fail, as a read-only file or a file held open does.
    std::set<std::string> failingWrites;
    // The disk's size: a write fails when the new file would not fit beside
    // the old one (the old one goes only once the new one is whole).
    std::optional<size_t> diskSize;
    // Bytes an append to the file may still add, as a disk that fills up with
    // this one file's rows; an append that does not fit fails whole.
    std::map<std::string, size_t> appendRoom;
    std::map<std::string, int> writes;   // how often each file was written
    std::map<std::string, int> appends;  // how often each file was appended to
    // Runs after every write, set or append that went through, with the bytes
    // it wrote (an append: the bytes added), e.g. to see the world as a crash
    // right after it would leave it.
    struct Written {
        std::string name;
        std::string bytes;
        bool appended;
    };
    std::function<void(const Written&)> onWritten;

    double now = 46000.5;  // a moment in 2025; it moves only when the test moves it
    std::vector<Box> boxes;
    // Runs while a box is "open", e.g. a timer tick served inside it.
    std::function<void(const Box&)> onBox;
    // Runs while a question is "open", before it is answered.
    std::function<void(const std::string&)> onQuestion;
    std::vector<std::function<void()>> later;
    std::vector<std::string> questions;  // asked so far
    bool answer = true;                  // the game master's answer to every question
    // The questions with buttons asked so far, and the buttons pressed in
    // turn; past the last answer, the last button.
    struct Choice {
        std::string text;
        std::vector<std::string> buttons;
    };
    std::vector<Choice> choices;
    std::vector<size_t> chosen;
    // Runs while such a question is "open", before it is answered.
    std::function<void(const Choice&)> onChoose;
};

class RecordingDisplay : public Display {
  public:
    bool PlayersWindowShown() const override { return shown; }
    void ShowPlayersWindow() override { shown = true; }
    std::string PlayersWindowPlace() const override { return place; }
    void PlacePlayersWindow(const std::string& where) override { place = where; }
    void SetYieldChart(const LineList& yieldTable) override { chart = yieldTable; }
    void ShowBoard(const Board& board) override;
    void InsertLogLine(const std::string& line) override {
        log.insert(log.begin(), line);
        struck.insert(struck.begin(), false);
    }
    void SetLog(const std::vector<std::string>& newestFirst) override {
        log = newestFirst;
        struck.assign(log.size(), false);
    }
    void StrikeLogLine(size_t newestFirst) override { struck.at(newestFirst) = true; }
    // The log's lines struck through, newest first.
    std::vector<std::string> StruckLines() const {
        std::vector<std::string> lines;
        for (size_t i = 0; i < log.size(); ++i)
            if (struck.at(i)) lines.push_back(log[i]);
        return lines;
    }
    void SetCaption(const std::string& text) override { caption = text; }
    std::string OverviewPlace() const override { return overviewPlace; }
    void PlaceOverview(const std::string& where) override { overviewPlace = where; }
    bool ResultsShown() const override { return results.has_value(); }
    void ShowResults(const Results& shownResults) override {
        results = shownResults;
        ++resultsShown;
    }
    void HideResults() override { results.reset(); }
    MinuteFields TypedMinutes() const override { return minutes; }
    void SetTypedMinutes(const MinuteFields& fields) override { minutes = fields; }
    void ShowNotice(const std::string& text) override { notices.push_back(text); }
    void PlaySignal(Signal signal) override { played.push_back(signal); }
    void ShowMessage(const std::string& text) override { message = text; }
    void SetBlank(bool dark) override { blank = dark; }

    bool shown = false;
    std::string place;
    std::optional<LineList> chart;
    std::optional<Board> board;  // the last one shown
    int boards = 0;
    std::vector<std::string> log;  // newest first, as the players see it
    std::vector<bool> struck;      // beside log: the lines struck through
    std::string caption;
    std::string overviewPlace;
    std::optional<Results> results;  // while the results screen is shown
    int resultsShown = 0;
    MinuteFields minutes{"30", "30"};  // as the panel's fields start
    std::vector<std::string> notices;
    std::vector<Signal> played;  // the signals played, in order
    std::string message;
    bool blank = false;
};

}  // namespace zuzhra::testing
