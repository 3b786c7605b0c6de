#pragma once

#include <QWidget>
#include <exception>
#include <functional>
#include <optional>
#include <string>

#include "board/evaluate.h"
#include "commands/reply.h"
#include "game/game_state.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class TfVis;

// The game master's control panel: the main window. It owns the one
// GameState; every button has one handler that reads its fields, calls the
// game and shows the reply.
class TfControl : public QWidget {
    Q_OBJECT
  public:
    explicit TfControl(QWidget* parent = nullptr);

    // The visualization window is created after the panel.
    void AttachVis(TfVis* vis);

    zuzhra::GameState state;
    TfVis* fVis = nullptr;

    // Controls, named and numbered as on the panel the game master knows.
    QPushButton *Button1 = nullptr, *Button2 = nullptr, *Button3 = nullptr, *Button4 = nullptr,
                *Button5 = nullptr, *Button6 = nullptr, *Button7 = nullptr, *Button8 = nullptr,
                *Button9 = nullptr, *Button10 = nullptr, *Button11 = nullptr, *Button12 = nullptr;
    QLineEdit *Edit1 = nullptr, *Edit2 = nullptr, *Edit3 = nullptr, *Edit4 = nullptr,
              *Edit5 = nullptr, *Edit6 = nullptr, *Edit7 = nullptr, *Edit8 = nullptr,
              *Edit9 = nullptr, *Edit10 = nullptr, *Edit11 = nullptr, *Edit12 = nullptr;
    QLineEdit *Edit13 = nullptr, *Edit14 = nullptr, *Edit15 = nullptr, *Edit16 = nullptr,
              *Edit17 = nullptr, *Edit18 = nullptr, *Edit19 = nullptr, *Edit20 = nullptr,
              *Edit21 = nullptr, *Edit22 = nullptr, *Edit23 = nullptr, *Edit24 = nullptr,
              *Edit25 = nullptr;
    QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr,
           *Label5 = nullptr, *Label6 = nullptr, *Label7 = nullptr, *Label8 = nullptr,
           *Label9 = nullptr, *Label10 = nullptr, *Label11 = nullptr, *Label12 = nullptr,
           *Label13 = nullptr;
    QLabel *Label14 = nullptr, *Label15 = nullptr, *Label16 = nullptr, *Label17 = nullptr,
           *Label18 = nullptr, *Label19 = nullptr, *Label20 = nullptr, *Label21 = nullptr,
           *Label22 = nullptr, *Label23 = nullptr, *Label24 = nullptr, *Label25 = nullptr,
           *Label26 = nullptr;
    QGroupBox *GroupBox1 = nullptr, *GroupBox2 = nullptr, *GroupBox3 = nullptr,
              *GroupBox4 = nullptr, *GroupBox5 = nullptr, *GroupBox6 = nullptr,
              *GroupBox7 = nullptr, *GroupBox8 = nullptr, *GroupBox9 = nullptr;
    QGroupBox* RadioGroup1 = nullptr;
    QButtonGroup* RadioGroup1Items = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QTimer* Timer1 = nullptr;

    // The start-up sequence; runs once, when the panel is first shown.
    void FormShow();
    // FormShow as the panel runs it: an error ends it in the error box.
    void StartUp();
    // The save at close. Returns false when the panel has to stay open.
    bool FormClose();

    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void Button6Click();
    void Button7Click();
    void Button8Click();
    void Button9Click();
    void Button10Click();
    void Button11Click();
    void Button12Click();
    void Timer1Timer();

    void ResetGame();
    void LoadGame(const QString& fileName);
    void SaveGame(const QString& fileName);
    void Evaluate(bool payout);
    // Hands what a pass computed to both windows.
    void ShowBoard(const zuzhra::Board& board);
    int32_t GetYield(int period, int category) const;

    // Whether this run may write "zuzhra.dat" (false after a start-up that
    // stopped before the reset, or while a damaged file has no copy yet).
    bool MayWriteStateFile() const;
    // Autosave: writes "zuzhra.dat" when the game differs from what was last
    // written there. Never opens a box; a failure shows in the caption.
    void AutosaveIfChanged();
    bool AutosaveFailing() const { return autosaveFailing_; }

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void BuildControls();
    // Runs a handler, reports any error in the error box, then autosaves.
    void RunHandler(const std::function<void()>& handler);
    void FinishCommand(const zuzhra::Reply& reply);
    static std::string Text(const QLineEdit* edit);
    static double MinutesFrom(const QLineEdit* edit);
    void EndPeriod(std::exception_ptr& firstError);
    bool KeepBadCopy();
    void UpdateCaption();

    bool shown_ = false;
    bool startedUp_ = false;
    bool resetDone_ = false;                     // the start-up reached ResetGame
    bool stateUnreadable_ = false;               // "zuzhra.dat" exists but could not be read
    std::optional<std::string> pendingBadCopy_;  // bytes of a damaged file not yet copied
    std::optional<std::string> lastWritten_;     // the text last written to "zuzhra.dat"
    bool autosaveFailing_ = false;
    bool timerBoxOpen_ = false;
};
