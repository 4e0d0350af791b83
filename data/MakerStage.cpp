#include "MakerStage.h"

MakerStage::MakerStage(QObject* parent)
    : QObject(parent)
{ }

void MakerStage::set(Stage stage, bool gridBuilt, bool written)
{
    if (stage == stage_ && gridBuilt == gridBuilt_ && written == written_)
        return;
    stage_ = stage;
    gridBuilt_ = gridBuilt;
    written_ = written;
    emit changed();
}

void MakerStage::gridBuilt()
{
    set(stage_, true, written_);
}

bool MakerStage::createBase()
{
    if (stage_ != Stage::Base)
        return false;
    set(Stage::Words, gridBuilt_, written_);
    return true;
}

void MakerStage::reopened()
{
    set(Stage::Words, true, false);
}

bool MakerStage::beginSave()
{
    if (stage_ != Stage::Words)
        return false;
    set(Stage::Saved, gridBuilt_, written_);
    return true;
}

void MakerStage::writing()
{
    if (stage_ == Stage::Saved)
        set(stage_, gridBuilt_, true);
}

void MakerStage::saveUndone()
{
    if (stage_ == Stage::Saved)
        set(Stage::Words, gridBuilt_, false);
}
