#pragma once

#include "MakerRules.h"

#include <QObject>

// The maker's stage and the rules of passing from one to the next: the base
// typed into the grid, the words marked on it, the crossword saved. The
// window's stage buttons, word tools, grid and keyboard poll show it; none
// of them is the record of it.
class MakerStage : public QObject
{
    Q_OBJECT
public:
    using Stage = MakerRules::Stage;

    explicit MakerStage(QObject* parent = nullptr);

    Stage stage() const { return stage_; }
    // What each stage button and the word tools are, enabled or not.
    MakerRules::StageControls controls() const { return MakerRules::controlsFor(stage_); }

    // The base is being typed: letters go into the grid, «Подбор слова»
    // writes there.
    bool typingTheBase() const { return stage_ == Stage::Base; }
    // The arrows and Delete act on the grid whichever control has the
    // focus: while the base is typed into a grid that was built.
    bool pollsKeys() const { return stage_ == Stage::Base && gridBuilt_; }
    // Words are marked, added, changed, taken back and removed, and new
    // cells made on empty spots.
    bool markingWords() const { return stage_ == Stage::Words; }
    // The grid takes the author's input: until the save writes the file.
    bool gridTakesInput() const { return !written_; }
    // «Подбор слова» has something to do: before the save.
    bool findsWords() const { return stage_ != Stage::Saved; }

    // The size answers built a grid (of any size): its keys are polled.
    void gridBuilt();
    // «Создать основу»: from the base to the words. False, and nothing
    // changes, in any other stage.
    bool createBase();
    // A crossword taken up again: its base is made, its words are marked.
    void reopened();
    // «Заполнить основу»: from the words to saved, before anything is
    // written. False, and nothing changes, in any other stage.
    bool beginSave();
    // The file is being written: the grid takes no more input.
    void writing();
    // Nothing was written after all (the author kept the slot's crossword,
    // or the writing failed): back to the words, the grid open again.
    void saveUndone();

signals:
    // Anything above changed.
    void changed();

private:
    void set(Stage stage, bool gridBuilt, bool written);

    Stage stage_ = Stage::Base;
    bool gridBuilt_ = false;
    bool written_ = false;
};
