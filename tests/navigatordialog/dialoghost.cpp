/*
 * Puts the controls of one interview question into a plain popup window, so that tests can build,
 * use and inspect them without the program's own frame. The constructor starts the interview at
 * the chosen item and steps it to its question; Build then makes, places, fills and shows the
 * controls. Field values are read and written through the same running interview, so a test sees
 * what the controls stored. Shown fields and commands that no control takes are kept in lists for
 * the tests to check.
 */
#include "tests/navigatordialog/dialoghost.h"

#include "platform/kernel/codepage.h"
#include "returndata/zfsFormSet.h"

#include <gtest/gtest.h>

// Each item leads to the node of the same name with a single question, and the name given to
// DialogPage picks it. The tests address controls by position and by consecutive ids, so adding or
// moving a line within a question shifts what they expect. VERH is the one_of field for the three
// check marks after it: with GESCH marked it reads 3.
const std::string kDialogDefinitions = R"(
set DIALOG { lead_form MAIN }
form MAIN main in DIALOG {
    title "Mantel"
    field NAME text "Name" length 30
    field BORN date "Geboren"
    field BETRAG amount "Betrag"
    field FARBE text "Farbe" length 20
    field ART text "Art" length 20
    field KIRCHE check "Kirche"
    field VERH one_of "Familienstand"
    field LEDIG check "ledig"
    field VERHEIR check "verheiratet"
    field GESCH check "geschieden"
}
extend set DIALOG {
    topic "Liste" {
        item "Alle" "G" "Alle"
        item "Ids" "G" "Ids"
        item "Benannt" "G" "Benannt"
        item "Spalten" "G" "Spalten"
        item "Knöpfe" "G" "Knöpfe"
        item "Drei" "G" "Drei"
        item "Sechs" "G" "Sechs"
        item "Wahl" "G" "Wahl"
        item "Gruppe" "G" "Gruppe"
        item "Datum" "G" "Datum"
        item "Fokus" "G" "Fokus"
        item "Leer" "G" "Leer"
    }
    group "G" {
        node "Alle" {
            ask "Alle", "Jede Art" on MAIN.NAME {
                text "A & B"
                edit "Name" into NAME width 20
                radio "Farbe" into FARBE choices "Rot", "Grün", "Blau"
                check "Kirche" into KIRCHE
                combo "Art" into ART width 10 choices "Angestellt", "Beamter", " other "
                list "Stand" into VERH style 3 choices "Ledig", "Verheiratet", "Geschieden"
                button "Weiter"
            }
        }
        node "Ids" {
            ask "Ids" on MAIN.NAME {
                edit "Name" into NAME
                radio "" into FARBE choices "Rot", "Grün", "Blau"
                check "Kirche" into KIRCHE
                edit "" into BETRAG
            }
        }
        node "Benannt" {
            ask "Benannt" on MAIN.NAME {
                edit "Name" into NAME
                radio "Farbe" into FARBE choices "Rot", "Grün", "Blau"
                combo "Art" into ART choices "A", "B"
                list "Stand" into VERH choices "Ledig", "Verheiratet"
                text "Ende"
            }
        }
        node "Spalten" {
            ask "Spalten" on MAIN.NAME {
                edit "Ein langer Name" into NAME width 10
                edit "Kurz" into BETRAG width 10 below
                edit "Rechts" into BORN width 10 right
                text "Neue Spalte" new_column
                text "Gleicher Platz" same_place
            }
        }
        node "Knöpfe" {
            ask "Knöpfe", "Zwei" no_next { button "Ja"; button "Nein" right }
        }
        node "Drei" {
            ask "Knöpfe", "Drei" no_next { button "Ja"; button "Nein" right; button "Vielleicht" right }
        }
        node "Sechs" {
            ask "Sechs" on MAIN.NAME {
                edit "Eins" into NAME
                edit "Zwei" into BETRAG
                edit "Drei" into BORN
                button "Vier"
                edit "Fünf" into FARBE
                edit "Sechs" into ART
            }
        }
        node "Wahl" {
            var farbe = "  grün "
            ask "Wahl" { radio "Farbe" into farbe choices "Rot", "Grün", "Blau" }
        }
        node "Gruppe" {
            ask "Gruppe" on MAIN.VERH {
                list "Stand" into VERH style 4 choices "Ledig", "Verheiratet", "Geschieden"
            }
        }
        node "Datum" {
            ask "Datum" on MAIN.BORN { combo "Geboren" into BORN choices "01.01.1960", "31.02.1960" }
        }
        node "Fokus" {
            ask "Fokus" on MAIN.NAME focus 2 { text "Hinweis"; edit "Name" into NAME; edit "Betrag" into BETRAG }
        }
        node "Leer" {
            ask "Leer" { text "Nur ein Text" }
        }
    }
}
)";

BOOL DialogFrame::OnCommand(WPARAM wParam, LPARAM lParam) {
    // As in Windows 3.1: the control's window and the notification code share the second parameter.
    zccStatus status = kStatusOk;
    CWnd* window = CWnd::FromHandle(HandleFromNumber<HWND>(LOWORD(lParam)));
    // The controls get each command first. What they do not claim is recorded, so a test can tell
    // an answer that goes on to the frame from one handled inside the dialog.
    if (!m_page.controls.OnCommand(status, LOWORD(wParam), HIWORD(lParam), window))
        commands.push_back(LOWORD(wParam));
    return TRUE;
}

// fieldRef is bound to the form set inside run, so run has to be constructed before it.
DialogPage::DialogPage(const std::string& item)
    : run({"Liste/" + item}, 0, kDialogDefinitions), fieldRef(madeStatus, &run.formSet) {
    // A constructor cannot use the ASSERT macros, which return from the function, so a failure
    // here is recorded and construction goes on.
    EXPECT_TRUE(frame.CreateEx(0, nullptr, "Frage", WS_POPUP | WS_VISIBLE, 0, 0, 480, 320, nullptr, nullptr));
    // The negative height asks for characters 11 units high, not for a line of that height.
    font.CreateFont(-11, 0, 0, 0, 400, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "MS Sans Serif");
    for (const ButtonPicture& entry : library.ButtonPictures(81)) {
        const std::optional<Picture> picture = library.LoadPicture(entry.low);
        // A picture that cannot be loaded is left out. The low picture gives the size for the
        // pair, and the library's order is kept because FindButtonPicture takes the first that
        // fits.
        if (picture)
            pictures.push_back({entry.low, entry.high, CSize(picture->width, picture->height)});
    }
    // The step brings the interview to its question; Build finds no current question without it.
    EXPECT_EQ(run.Step(), kStatusOk);
}

DialogPage::~DialogPage() {
    // The controls go first because their windows are children of the frame. Destroying the frame
    // would take those windows away while the control objects still refer to them.
    controls.Clear();
    frame.DestroyWindow();
}

// May be called again on the same page, which the tests do to retry after a failure and to load
// stored values afresh. It stops at the first status that is not kStatusOk, and without a current
// question it returns kStatusNoObject.
zccStatus DialogPage::Build() {
    zccStatus status = kStatusOk;
    const zinQuestion* question = run.interview->GetCurrentQuestion();
    if (!question)
        return kStatusNoObject;
    question->BuildFieldRef(status, fieldRef);
    if (status != kStatusOk)
        return status;
    if ((status = controls.Build(question->GetControlCount())) != kStatusOk)
        return status;
    controls.PlaceAll(Area());
    if ((status = controls.Layout(Area())) != kStatusOk)
        return status;
    // Loading can also write: an empty field takes the first choice. It comes before ShowAll, so
    // the controls appear with their values, and a page whose loading fails is not shown.
    if ((status = controls.LoadAll()) != kStatusOk)
        return status;
    controls.ShowAll();
    return kStatusOk;
}

void DialogPage::Value(const char* field, const char* text) {
    run.Type(std::string("MAIN.") + field, text);
}

std::string DialogPage::Value(const char* field) {
    return run.Read(std::string("MAIN.") + field);
}

// Takes the first picture at least as wide as asked. With widths 60 and 90, a request for 70 gets
// the 90 one, and a request for 100 gets the last in the list although it is narrower. Null comes
// back just when there are no pictures at all.
const zgdButtonPicture* DialogPage::FindButtonPicture(int width) {
    for (const zgdButtonPicture& picture : pictures) {
        if (picture.size.cx >= width)
            return &picture;
    }
    return pictures.empty() ? nullptr : &pictures.back();
}

zccStatus DialogPage::ShowFieldInPane(const zfdFieldRefName& field) {
    std::string name = field.GetFieldNameKey().ToText();
    // Row 0 stands for a field without a row and adds nothing: NAME stays "NAME", while row 2 of
    // it would be kept as "NAME[2]".
    if (field.GetRow() != 0)
        name += "[" + std::to_string(field.GetRow()) + "]";
    shownFields.push_back(name);
    return kStatusOk;
}
