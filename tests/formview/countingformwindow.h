#pragma once

// A form window whose field actions are counted and whose commands from its controls are kept, in the order they
// came.

#include "formview/zweFormEditor.h"
#include "formview/zweFormEditorWnd.h"

#include <memory>
#include <vector>

class CountingEditorSet : public zweEditorSet {
public:
    explicit CountingEditorSet(int& actions) : m_actions(actions) {}
    zccStatus RunFieldAction(zweFieldEditor&) override {
        ++m_actions;
        return kStatusOk;
    }

private:
    int& m_actions;
};

class CountingFormWindow : public zweFormEditorWnd {
public:
    CountingFormWindow(zfsForm* form, int& actions) : zweFormEditorWnd(nullptr, form), m_actions(actions) {}

    // The ids of the commands, without the notices of the edit control (ids below 10000).
    std::vector<UINT> commands;

protected:
    std::unique_ptr<zweEditorSet> CreateEditorSet() override { return std::make_unique<CountingEditorSet>(m_actions); }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        if (LOWORD(wParam) >= 10000)
            commands.push_back(LOWORD(wParam));
        return zweFormEditorWnd::OnCommand(wParam, lParam);
    }

private:
    int& m_actions;
};
