// The shipped navigator library, read as the navigator reads it: its screens and their flow, the frame's layout, the
// pictures, fonts and colours.

#include "foundation/textgeometry.h"
#include "platform/gdi/gdi.h"
#include "platform/kernel/codepage.h"
#include "platform/win/constants.h"
#include "tests/resources/support/navigatorlibrary.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <charconv>
#include <deque>

namespace {

constexpr uint16_t kEndProgram = 97, kInterviewPage = 98, kQuestionPage = 99;
constexpr uint16_t kNext = 21040, kBack = 21041;

// Where the screens' own commands lead besides Next, as the step components decide it; 202 shows as 203 once last
// year's data are in.
const std::multimap<uint16_t, uint16_t> kCommandTargets = {
    {104, 106},           {201, 202}, {201, 203},
    {202, 204},           {203, 204}, {205, 206},
    {206, 208},           {206, 207}, {300, kInterviewPage},
    {401, kQuestionPage}, {401, 402},
};
// The pages that are no templates go on to a screen of their own: the interview to 301, the findings that the
// tax auditor's step asks to 403. A return with last year's data shows 203 in place of 202.
const std::map<uint16_t, uint16_t> kPageTargets = {{kInterviewPage, 301}, {kQuestionPage, 403}, {202, 203}};

// The ids that the screens' components act on.
const std::map<uint16_t, std::vector<int>> kScreenIds = {
    {101, {1020, 1030}},
    {104, {21333}},
    {113, {401, 402, 403, 404}},
    {201, {21334}},
    {202, {21330}},
    {203, {21330}},
    {205, {21331}},
    {206, {21333}},
    {300, {21080}},
    {401, {21060, 21061}},
    {402, {21070}},
    {501, {21335, 21336, 21337, 21338}},
    {509, {21335, 21336, 21337, 21338}},
    {511, {21335, 21336, 21337, 21338}},
    {704, {21335}},
};

bool IsStepScreen(uint16_t id) {
    const auto screens = StepScreens();
    return std::find(screens.begin(), screens.end(), id) != screens.end();
}

std::optional<int> Integer(const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? std::optional(value) : std::nullopt;
}

class Wendar97 : public testing::Test {
protected:
    NavigatorLibrary library;
};

TEST_F(Wendar97, EveryScreenHasItsTemplateAndLinksToScreensOfTheSteps) {
    ASSERT_TRUE(library.Handle());
    for (uint16_t screen : StepScreens()) {
        const auto dialog = library.Template(screen);
        ASSERT_TRUE(dialog) << screen;
        EXPECT_FALSE(dialog->caption.IsEmpty()) << screen << " has no heading";
        EXPECT_TRUE(FindControl(*dialog, 21110)) << screen << " has no title";
        const auto links = library.Links(screen);
        ASSERT_TRUE(links) << screen;
        for (uint16_t target : {links->next, links->previous})
            EXPECT_TRUE(IsStepScreen(target) || target == kEndProgram || target == kInterviewPage ||
                        target == kQuestionPage)
                << screen << " leads to " << target;
        EXPECT_TRUE(FindControl(*dialog, kNext)) << screen;
        EXPECT_EQ(FindControl(*dialog, kBack) != nullptr, screen != 101) << screen;
    }
    EXPECT_FALSE(library.Template(100));
    EXPECT_FALSE(library.Links(801));
}

TEST_F(Wendar97, NextFollowsTheStepsAndBackGoesTheSameWay) {
    // Next, screen by screen: through each step and on to the next step's first screen; the last one ends.
    const std::map<uint16_t, uint16_t> next = {
        {101, 102}, {102, 103}, {103, 104}, {104, 105},           {105, 201}, {106, 107}, {107, 108},
        {108, 109}, {109, 110}, {110, 111}, {111, 112},           {112, 113}, {113, 105}, {201, 208},
        {202, 205}, {203, 205}, {204, 205}, {205, 208},           {206, 208}, {207, 208}, {208, 300},
        {300, 301}, {301, 401}, {401, 403}, {402, kQuestionPage}, {403, 404}, {404, 501}, {501, 502},
        {502, 503}, {503, 504}, {504, 505}, {505, 506},           {506, 507}, {507, 508}, {508, 509},
        {509, 510}, {510, 511}, {511, 701}, {701, 702},           {702, 703}, {703, 704}, {704, kEndProgram},
    };
    for (uint16_t screen : StepScreens()) {
        const auto links = library.Links(screen);
        ASSERT_TRUE(links) << screen;
        EXPECT_EQ(links->next, next.at(screen)) << screen;
        if (screen == 101)
            continue;
        // Back leads to a screen from which this one is reached.
        const uint16_t previous = links->previous;
        const auto [first, last] = kCommandTargets.equal_range(previous);
        const bool byCommand = std::any_of(first, last, [&](const auto& edge) { return edge.second == screen; });
        const auto earlier = library.Links(previous);
        EXPECT_TRUE(byCommand || (earlier && earlier->next == screen) ||
                    (kPageTargets.contains(previous) && kPageTargets.at(previous) == screen))
            << "Back from " << screen << " goes to " << previous << ", which does not lead here";
    }
}

TEST_F(Wendar97, EveryScreenIsReachedFromTheWelcome) {
    std::set<uint16_t> reached = {101};
    std::deque<uint16_t> waiting = {101};
    while (!waiting.empty()) {
        const uint16_t screen = waiting.front();
        waiting.pop_front();
        std::vector<uint16_t> targets;
        if (const auto links = library.Links(screen))
            targets.push_back(links->next);
        for (auto [edge, end] = kCommandTargets.equal_range(screen); edge != end; ++edge)
            targets.push_back(edge->second);
        if (kPageTargets.contains(screen))
            targets.push_back(kPageTargets.at(screen));
        for (uint16_t target : targets) {
            if (reached.insert(target).second)
                waiting.push_back(target);
        }
    }
    for (uint16_t screen : StepScreens())
        EXPECT_TRUE(reached.contains(screen)) << screen << " cannot be reached";
    EXPECT_TRUE(reached.contains(kEndProgram));
}

TEST_F(Wendar97, TheScreensCarryTheIdsTheirComponentsActOn) {
    for (const auto& [screen, ids] : kScreenIds) {
        const auto dialog = library.Template(screen);
        ASSERT_TRUE(dialog) << screen;
        for (int id : ids) {
            const zafDlgControlRecord* control = FindControl(*dialog, id);
            ASSERT_TRUE(control) << id << " on " << screen;
            EXPECT_EQ(ClassOf(*control), "BUTTON") << id << " on " << screen;
        }
    }
    // The prototype of the tax auditor's checks is a check box, so that each check shows its state.
    EXPECT_EQ(FindControl(*library.Template(402), 21070)->style & 0x0F, BS_CHECKBOX);

    // No screen offers what the navigator does not do: the findings from the print step, the web browser, media.
    for (uint16_t screen : StepScreens()) {
        const auto dialog = library.Template(screen);
        for (int id : {21064, 21240})
            EXPECT_FALSE(FindControl(*dialog, id)) << id << " on " << screen;
        for (const zafDlgControlRecord* control : ControlsOf(*dialog))
            EXPECT_NE(ClassOf(*control), "MEDIA") << screen;
    }
}

const zafDlgControlRecord* FindByClass(const zafDialogTemplateBuilder& dialog, const std::string& className) {
    const auto controls = ControlsOf(dialog);
    const auto found = std::find_if(controls.begin(), controls.end(),
                                    [&](const zafDlgControlRecord* control) { return ClassOf(*control) == className; });
    return found == controls.end() ? nullptr : *found;
}

// The pictures of a screen's "DIBBMP" items that slide: their 16-colour id lies in 325 to 375.
std::vector<const zafDlgControlRecord*> SlidingPictures(const zafDialogTemplateBuilder& dialog) {
    std::vector<const zafDlgControlRecord*> sliding;
    for (const zafDlgControlRecord* control : ControlsOf(dialog)) {
        if (ClassOf(*control) == "DIBBMP" && control->cx >= 325 && control->cx <= 375)
            sliding.push_back(control);
    }
    return sliding;
}

TEST_F(Wendar97, PicturesSlideOnScreens107And300AndTowardTheInterviewButton) {
    for (uint16_t screen : StepScreens()) {
        const size_t expected = screen == 107 || screen == 300 ? 1 : 0;
        EXPECT_EQ(SlidingPictures(*library.Template(screen)).size(), expected) << screen;
    }
    const auto dialog = library.Template(300);
    const zafDlgControlRecord& picture = *SlidingPictures(*dialog)[0];
    const zafDlgControlRecord& button = *FindControl(*dialog, 21080);
    const auto size = library.LoadPicture(picture.cx);
    ASSERT_TRUE(size);
    // It moves 4 to the left and 2 down while it stays right of the button's left edge and above its top.
    EXPECT_GT(picture.x - 4, button.x);
    EXPECT_LT(picture.y + 2 + size->height + 5, button.y);
    // On 107 it moves right and down, inside the page.
    const zafDlgControlRecord& slide = *SlidingPictures(*library.Template(107))[0];
    const zafDlgControlRecord& area = *FindByClass(*library.Template(90), "DIALOGAREA");
    EXPECT_LT(slide.x + 4 + library.LoadPicture(slide.cx)->width, area.cx);
}

RECT RectOf(const zafDlgControlRecord& control) {
    return {control.x, control.y, control.x + control.cx, control.y + control.cy};
}

TEST_F(Wendar97, TheFrameLayoutHasItsAreasButtonsAndMark) {
    const auto frame = library.Template(90);
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->caption, "Wegmarin");
    // The six step tabs lie 103 pixels apart.
    EXPECT_GE(frame->cx, 6 * 103);
    std::map<std::string, int> counts;
    for (const zafDlgControlRecord* control : ControlsOf(*frame))
        ++counts[ClassOf(*control)];
    for (const char* area :
         {"TABBAR", "SUBAREATABBAR", "TOPICHEADING", "DIALOGAREA", "FRAMESIZE", "DIALOGMARGIN", "TOPICMARGIN"})
        EXPECT_EQ(counts[area], 1) << area;

    const zafDlgControlRecord& tabs = *FindByClass(*frame, "TABBAR");
    const RECT heading = RectOf(*FindByClass(*frame, "TOPICHEADING"));
    const RECT area = RectOf(*FindByClass(*frame, "DIALOGAREA"));
    const zafDlgControlRecord& frameSize = *FindByClass(*frame, "FRAMESIZE");
    // A selected tab stands one pixel above the others and reaches the bar's bottom.
    EXPECT_GE(tabs.cx, 6 * 103 - 1);
    EXPECT_EQ(tabs.cy, library.LoadPicture(121)->height + 1);
    // The heading sits on the page, and the frames around both stay below the tabs and inside the frame.
    EXPECT_EQ(heading.bottom, area.top);
    EXPECT_EQ(heading.left, area.left);
    EXPECT_GE(heading.top - frameSize.cy, tabs.y + tabs.cy);
    EXPECT_GE(area.left - frameSize.cx, 0);
    EXPECT_LE(area.bottom + frameSize.cy, frame->cy);

    for (const auto& [id, text] : std::map<int, const char*>{
             {21031, "&Hilfe"}, {10018, "&Steuerbescheid"}, {8000, "&Rechner"}, {21001, "Gehe zu &Formulare"}}) {
        const zafDlgControlRecord* button = FindControl(*frame, id);
        ASSERT_TRUE(button) << id;
        EXPECT_EQ(ClassOf(*button), "BUTTON");
        EXPECT_EQ(button->text, text);
        // The frame's buttons lie right of the page, their plates inside the frame.
        EXPECT_GE(button->x - 9, area.right + frameSize.cx) << id;
        EXPECT_LE(button->x - 9 + library.LoadPicture(112)->width, frame->cx) << id;
    }
    const zafDlgControlRecord* mark = FindControl(*frame, 21081);
    ASSERT_TRUE(mark);
    EXPECT_EQ(ClassOf(*mark), "STATIC");
    EXPECT_GE(mark->x, (heading.left + heading.right) / 2);
    EXPECT_LE(mark->x + mark->cx, heading.right);
    EXPECT_GE(mark->y, heading.top);
    EXPECT_LE(mark->y + mark->cy, heading.bottom);
}

TEST_F(Wendar97, TheQuestionPageOffersToCheckAgainAndToGoOn) {
    const auto page = library.Template(kQuestionPage);
    ASSERT_TRUE(page);
    const auto controls = ControlsOf(*page);
    ASSERT_EQ(controls.size(), 2u);
    for (const auto& [control, id, text] :
         {std::tuple(controls[0], 21062, "&Erneut prüfen"), std::tuple(controls[1], 21063, "Wei&ter")}) {
        EXPECT_EQ(ClassOf(*control), "BUTTON");
        EXPECT_EQ(control->id, id);
        EXPECT_EQ(AnsiToUtf8(static_cast<LPCSTR>(control->text)), text);
        // The buttons stand in the question's area, right of where its dialog goes, clear of the frame's buttons.
        const zafDialogTemplateBuilder& frame = *library.Template(90);
        const RECT area = RectOf(*FindByClass(frame, "DIALOGAREA"));
        const RECT heading = RectOf(*FindByClass(frame, "TOPICHEADING"));
        for (uint16_t id : {control->cx, control->cy}) {
            const auto picture = library.LoadPicture(id);
            ASSERT_TRUE(picture) << id;
            EXPECT_GE(control->x, area.right - 79) << id;
            EXPECT_LE(control->x + picture->width / 2, area.right) << id;
            EXPECT_GE(control->y, heading.bottom) << id;
            EXPECT_LE(control->y + picture->height, heading.bottom + 170) << id;
        }
    }
}

// The palette of the 256-colour pictures.
std::set<COLORREF> PaletteOf(const NavigatorLibrary& library) {
    const auto picture = library.LoadPicture(50);
    return picture ? std::set<COLORREF>(picture->table.begin(), picture->table.end()) : std::set<COLORREF>{};
}

const std::set<COLORREF> kVgaColors = {RGB(0, 0, 0),       RGB(128, 0, 0),   RGB(0, 128, 0),   RGB(128, 128, 0),
                                       RGB(0, 0, 128),     RGB(128, 0, 128), RGB(0, 128, 128), RGB(192, 192, 192),
                                       RGB(128, 128, 128), RGB(255, 0, 0),   RGB(0, 255, 0),   RGB(255, 255, 0),
                                       RGB(0, 0, 255),     RGB(255, 0, 255), RGB(0, 255, 255), RGB(255, 255, 255)};

TEST_F(Wendar97, ThePaletteHasTwoHundredFiftySixColoursWithMagenta) {
    const auto palette = library.LoadPicture(50);
    ASSERT_TRUE(palette);
    EXPECT_EQ(palette->table.size(), 256u);
    EXPECT_EQ(PaletteOf(library).size(), 256u) << "a colour stands twice";
    EXPECT_TRUE(PaletteOf(library).contains(RGB(255, 0, 255)));
    const std::set<COLORREF> colors = PaletteOf(library);
    EXPECT_TRUE(std::includes(colors.begin(), colors.end(), kVgaColors.begin(), kVgaColors.end()));
}

// How a picture is cut: columns and rows of equal cells, for 16 colours and from 256 colours on.
struct Cut {
    int columns16 = 1, rows16 = 1, columns256 = 1, rows256 = 1;
};

// Every picture the navigator names by id, with the cells its users cut it into. A two-state button holds normal and
// pressed (the frame's buttons two frames of the press more from 256 colours, check boxes three, radio buttons four); a
// button whose picture comes from a list adds a row for focused and disabled.
std::map<std::pair<uint16_t, uint16_t>, Cut> NamedPictures() {
    std::map<std::pair<uint16_t, uint16_t>, Cut> pictures = {
        {{108, 110}, {}},           {{109, 111}, {}},         {{112, 113}, {1, 4, 1, 4}}, {{115, 116}, {}},
        {{117, 118}, {6, 1, 6, 1}}, {{380, 382}, {}},         {{381, 383}, {}},           {{230, 231}, {}},
        {{60, 61}, {2, 1, 6, 1}},   {{62, 63}, {2, 1, 5, 1}}, {{65, 66}, {2, 1, 5, 1}},   {{180, 181}, {2, 1, 2, 1}},
        {{185, 186}, {2, 1, 2, 1}},
    };
    for (uint16_t tab : {120, 125, 130, 135, 140, 150})
        pictures[{tab, tab + 1}] = {};
    return pictures;
}

TEST_F(Wendar97, EveryPictureExistsInBothVariantsWithItsCells) {
    auto pictures = NamedPictures();
    // Those the templates name: frame buttons, the pages' own buttons, the screens' pictures.
    for (const zafDlgControlRecord* button : ControlsOf(*library.Template(90))) {
        if (ClassOf(*button) == "BUTTON")
            pictures[{button->cx, button->cy}] = {2, 1, 4, 1};
    }
    for (const zafDlgControlRecord* button : ControlsOf(*library.Template(kQuestionPage)))
        pictures[{button->cx, button->cy}] = {2, 1, 2, 1};
    for (uint16_t screen : StepScreens()) {
        for (const zafDlgControlRecord* control : ControlsOf(*library.Template(screen))) {
            const bool ownPicture = (screen == 101 && (control->id == 1020 || control->id == 1030)) ||
                                    (screen == 113 && control->id >= 401 && control->id <= 404);
            if (ClassOf(*control) == "DIBBMP")
                pictures[{control->cx, control->cy}] = {};
            else if (ownPicture)
                pictures[{control->cx, control->cy}] = {2, 1, 2, 1};
        }
    }
    // Those of the button lists: the caption's place lies inside one cell.
    for (uint16_t list : {80, 81}) {
        const auto entries = library.ButtonPictures(list);
        ASSERT_FALSE(entries.empty()) << list;
        for (const ButtonPicture& entry : entries) {
            pictures[{entry.low, entry.high}] = {2, 2, 2, 2};
            for (uint16_t id : {entry.low, entry.high}) {
                const auto picture = library.LoadPicture(id);
                ASSERT_TRUE(picture) << id;
                EXPECT_GE(entry.rect.left, 0);
                EXPECT_GE(entry.rect.top, 0);
                EXPECT_LE(entry.rect.right, picture->width / 2) << id;
                EXPECT_LE(entry.rect.bottom, picture->height / 2) << id;
            }
        }
    }

    const std::set<COLORREF> palette = PaletteOf(library);
    for (const auto& [ids, cut] : pictures) {
        const auto low = library.LoadPicture(ids.first);
        const auto high = library.LoadPicture(ids.second);
        ASSERT_TRUE(low) << ids.first;
        ASSERT_TRUE(high) << ids.second;
        EXPECT_EQ(low->width % cut.columns16, 0) << ids.first;
        EXPECT_EQ(low->height % cut.rows16, 0) << ids.first;
        EXPECT_EQ(high->width % cut.columns256, 0) << ids.second;
        EXPECT_EQ(high->height % cut.rows256, 0) << ids.second;
        // Both variants show the same thing in cells of one size; the frame's borders are 3 and 6 wide.
        if (ids.first != 108 && ids.first != 109) {
            EXPECT_EQ(low->width / cut.columns16, high->width / cut.columns256) << ids.first;
            EXPECT_EQ(low->height / cut.rows16, high->height / cut.rows256) << ids.first;
        }
        const std::set<COLORREF> lowColors = low->Colors();
        EXPECT_TRUE(std::includes(kVgaColors.begin(), kVgaColors.end(), lowColors.begin(), lowColors.end()))
            << ids.first << " is not drawn in the 16 colours";
        for (COLORREF color : high->Colors())
            EXPECT_TRUE(palette.contains(color)) << ids.second << " has a colour outside the palette: " << color;
    }
}

TEST_F(Wendar97, TheFramePicturesHoldTheirBandsAndCorners) {
    // 16 colours: bands of 3 on every side around the texture.
    for (uint16_t id : {108, 109}) {
        const auto picture = library.LoadPicture(id);
        EXPECT_GT(picture->width, 2 * 3) << id;
        EXPECT_GT(picture->height, 2 * 3) << id;
    }
    // From 256 colours the bands are as wide as FRAMESIZE, and a last column of that width holds four corners.
    const int frameSize = FindByClass(*library.Template(90), "FRAMESIZE")->cx;
    for (uint16_t id : {110, 111}) {
        const auto picture = library.LoadPicture(id);
        EXPECT_GT(picture->width, 3 * frameSize) << id;
        EXPECT_GE(picture->height, 4 * frameSize) << id;
    }
    // The plates under the frame's buttons are cut 30 pixels high; the strip takes six tabs, each tab 102 wide.
    EXPECT_EQ(library.LoadPicture(112)->height, 4 * 30);
    EXPECT_GE(library.LoadPicture(115)->width, 6 * 103 - 1);
    for (uint16_t tab : {120, 121, 125, 126, 130, 131, 135, 136, 140, 141, 150, 151})
        EXPECT_EQ(library.LoadPicture(tab)->width, 102) << tab;
    for (uint16_t state : {380, 381, 382, 383})
        EXPECT_GE(library.LoadPicture(state)->width, 108 + 102) << state;
    // The strip's transparent colour is its palette index 0, which the band behind it shows.
    for (uint16_t id : {115, 116})
        EXPECT_EQ(library.LoadPicture(id)->At(0, 0), library.LoadPicture(id)->table[0]) << id;
}

TEST_F(Wendar97, TheOtherPicturesServeEveryDisplay) {
    const std::set<COLORREF> palette = PaletteOf(library);
    // Read as 256-colour pictures only: the texture; the topics list's marks and the itemize button everywhere.
    for (uint16_t id : {114, 221, 222, 223, 224, 1060, 1061}) {
        const auto picture = library.LoadPicture(id);
        ASSERT_TRUE(picture) << id;
        for (COLORREF color : picture->Colors())
            EXPECT_TRUE(palette.contains(color)) << id << ": " << std::hex << color;
    }
    EXPECT_EQ(library.LoadPicture(1060)->width, library.LoadPicture(1061)->width);
    EXPECT_EQ(library.LoadPicture(1060)->height, library.LoadPicture(1061)->height);
    for (uint16_t id : {221, 222, 223, 224})
        EXPECT_EQ(library.LoadPicture(id)->width, library.LoadPicture(221)->width) << id;
    EXPECT_TRUE(FindResource(library.Handle(), MAKEINTRESOURCE(100), RT_CURSOR));
}

TEST_F(Wendar97, NextAndBackOfTheQuestionPagesShareOnePlaceAndSplitIt) {
    // Both buttons are made at one point; each takes the clicks on its own opaque half.
    for (const auto& [next, back] : {std::pair(180, 185), std::pair(181, 186)}) {
        const auto forward = library.LoadPicture(next);
        const auto backward = library.LoadPicture(back);
        ASSERT_TRUE(forward && backward);
        ASSERT_EQ(forward->width, backward->width);
        ASSERT_EQ(forward->height, backward->height);
        int nextPixels = 0, backPixels = 0;
        for (int y = 0; y < forward->height; ++y) {
            for (int x = 0; x < forward->width / 2; ++x) {
                const bool isNext = forward->At(x, y) != RGB(255, 0, 255);
                const bool isBack = backward->At(x, y) != RGB(255, 0, 255);
                EXPECT_FALSE(isNext && isBack) << x << "," << y;
                nextPixels += isNext;
                backPixels += isBack;
            }
        }
        EXPECT_GT(nextPixels, 0);
        EXPECT_GT(backPixels, 0);
    }
}

TEST_F(Wendar97, TheButtonListsGrowInWidth) {
    for (uint16_t list : {80, 81}) {
        const auto entries = library.ButtonPictures(list);
        ASSERT_GE(entries.size(), 2u) << list;
        for (size_t i = 1; i < entries.size(); ++i)
            EXPECT_GT(entries[i].rect.right - entries[i].rect.left,
                      entries[i - 1].rect.right - entries[i - 1].rect.left)
                << list;
    }
    // Every button of a screen that takes its picture from the list finds one as wide as itself.
    const auto entries = library.ButtonPictures(80);
    const int widest = entries.back().rect.right - entries.back().rect.left;
    for (uint16_t screen : StepScreens()) {
        for (const zafDlgControlRecord* control : ControlsOf(*library.Template(screen))) {
            const bool fromList = ClassOf(*control) == "BUTTON" && !(control->style & (BS_CHECKBOX | 0x04)) &&
                                  !(screen == 101 && (control->id == 1020 || control->id == 1030)) &&
                                  !(screen == 113 && control->id >= 401 && control->id <= 404);
            if (fromList) {
                EXPECT_LE(control->cx, widest) << control->id << " on " << screen;
            }
        }
    }
}

TEST_F(Wendar97, TheStringsParseAsTheNavigatorReadsThem) {
    for (uint16_t id : {128, 130, 132, 133, 136, 138, 140})
        EXPECT_TRUE(Integer(library.String(id))) << id << ": " << library.String(id);
    HDC screen = CreateCompatibleDC(nullptr);
    for (uint16_t id : {129, 131, 135, 137, 139}) {
        int found = 0;
        EnumFontFamilies(
            screen, library.String(id).c_str(),
            [](const ENUMLOGFONT*, const TEXTMETRIC*, int, LPARAM data) {
                ++*reinterpret_cast<int*>(data);
                return 0;
            },
            reinterpret_cast<LPARAM>(&found));
        EXPECT_GT(found, 0) << id << ": the platform has no font for " << library.String(id);
    }
    DeleteDC(screen);

    // Colours: singles, then pairs of 16 and 256 colours.
    const std::set<COLORREF> palette = PaletteOf(library);
    const auto check = [&](uint16_t id, bool deep) {
        const std::string text = library.String(id);
        COLORREF color = RGB(1, 2, 3);
        EXPECT_GE(text.size(), 5u) << id;
        ASSERT_EQ(ParseColor(text, color), kStatusOk) << id << ": " << text;
        const COLORREF plain = color & 0xFFFFFF;
        EXPECT_TRUE(deep ? palette.contains(plain) : kVgaColors.contains(plain)) << id << ": " << text;
    };
    for (uint16_t id : {160, 176, 177})
        check(id, false);
    check(170, false);
    check(171, true);
    for (uint16_t id : {161, 164, 166, 172, 174, 178, 180, 182, 184, 186, 188, 190, 192}) {
        check(id, false);
        check(id + 1, true);
    }
    EXPECT_EQ(library.String(170), "255, 0, 255");
    EXPECT_EQ(library.String(171), "255, 0, 255");
    EXPECT_EQ(AnsiToUtf8(library.String(1286)), "Möchten Sie Ihre Steuererklärung jetzt speichern?");
    EXPECT_EQ(library.String(1287), "Wegmarin");
}

// A font's height in pixels as the navigator asks for it: size times scale, kept to 16 bits, by 72.
int FontHeight(const NavigatorLibrary& library, uint16_t sizeId) {
    const int scale = Integer(library.String(128)).value_or(0);
    return static_cast<int16_t>(Integer(library.String(sizeId)).value_or(0) * scale) / 72;
}

TEST_F(Wendar97, ScaleAndSizesGiveTheFontHeightsMeant) {
    EXPECT_EQ(library.String(128), "96");
    const std::map<uint16_t, int> heights = {{130, 13}, {132, 10}, {133, 13}, {136, 24}, {138, 18}, {140, 16}};
    for (const auto& [id, height] : heights)
        EXPECT_EQ(FontHeight(library, id), height) << id;
    // The heading's font fits its rectangle; the titles' and sub-headings' fonts fit their statics.
    const auto frame = library.Template(90);
    EXPECT_LE(FontHeight(library, 138), FindByClass(*frame, "TOPICHEADING")->cy - 3);
    for (uint16_t screen : StepScreens()) {
        for (const zafDlgControlRecord* control : ControlsOf(*library.Template(screen))) {
            if (control->id == 21110) {
                EXPECT_LE(FontHeight(library, 136), control->cy) << screen;
            }
            if (control->id == 21111) {
                EXPECT_LE(FontHeight(library, 140), control->cy) << screen;
            }
        }
    }
}

} // namespace
