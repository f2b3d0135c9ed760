#pragma once

// The help engine of the help centre: its context help shows the help centre, so that the help key opens it, and
// the centre's buttons reach the field's tax help, the tax books and the video library. The books and the library
// open in the multimedia viewer, started from a list of arguments: the viewer, "-i" and the field's topic key for a
// book when a field is current, and the title's path in the media directory. A viewer that cannot be started is
// reported with the reason.

#include "helptools/help/zhpHelpEngine.h"
#include "platform/kernel/process.h"

class zmvHelpCentreHelp : public zhpHelpEngine {
public:
    using zhpHelpEngine::zhpHelpEngine;

    void ShowContextHelp() override { ShowHelpCentre(); }
    void ShowHelpCentre();
};

// The viewer's arguments for a title; with the topic flag, "-i" and the key of the engine's current field.
ArgumentList ViewerArguments(const char* title, bool withTopic, const zhpHelpEngine& engine);
void StartViewer(const char* title, bool withTopic, const zhpHelpEngine& engine);
void ShowVideoLibrary(const zhpHelpEngine& engine);
void ShowTaxSavingBook(const zhpHelpEngine& engine);
void ShowTaxStrategyBook(const zhpHelpEngine& engine);
void ShowTour();
// The navigator's screen for an id: its import step opens on the screen of data that came in once last year's
// return was transferred or a finance program's data were imported.
uint16_t MapImportStepId(uint16_t screen);
