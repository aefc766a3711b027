// The guest list laid over the main menu, against a loopback server, with the frame clock
// advanced by the test.

#include "jovanta/screens/overlays/GuestListCanvasPresenter.h"

#include "jovanta/util/JovantaUtility.h"
#include "jovanta/util/TextContrast.h"
#include "support/Finger.h"
#include "support/ScreensHarness.h"
#include "support/SentRequests.h"

#include <gtest/gtest.h>
#include <map>
#include <QBuffer>
#include <QProcess>
#include <QThreadPool>

namespace {

using namespace JovantaTest;
using Jovanta::Presenter::GuestListCanvasPresenter;
using Jovanta::Utility::JovantaUtility;
using Jovanta::Utility::TextContrast;

// The newest update time among this party's controllers: controller 1 reports 1700000000, 100
// seconds earlier. Controller 7 reports 1800000000 but belongs to another party, so the title
// shows this value only if other parties are left out.
constexpr std::int64_t kLatestUpdate = 1700000100;

// Encodes a plain 240 by 180 image as JPG in memory and returns it as base64 text, the form a
// guest's picture field takes here. Different colours give different pictures, which keeps the
// guests' photos apart.
std::string PhotoBase64(QColor color) {
    QImage image(240, 180, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return bytes.toBase64().toStdString();
}

// An empty picture stands for a guest without a photo, and controller id 0 for a guest without a
// controller; the tests depend on both conventions.
DataType::Guest Guest(int id, const char* kana, int controllerId, std::string picture,
                      Enum::GuestCategory category, Enum::Gender gender) {
    DataType::Guest guest;
    guest.guestId = id;
    guest.kana = kana;
    guest.controllerId = controllerId;
    guest.picture = std::move(picture);
    guest.category = category;
    guest.gender = gender;
    return guest;
}

// The update time is 0 unless given, so a controller made without one can't become the latest
// update shown in the title.
DataType::Controller Controller(int id, int partyId, int guestId, Enum::Button button,
                                std::int64_t updated = 0) {
    DataType::Controller controller;
    controller.controllerId = id;
    controller.partyId = partyId;
    controller.guestId = guestId;
    controller.button = button;
    controller.userLastUpdateTime = updated;
    return controller;
}

// Each test starts with the list already open over the main menu, filled with five guests and five
// controllers. The tests act through element paths and labels, then compare what the presenter
// holds with what its row objects show.
class GuestList : public testing::Test {
protected:
    // The party and its guests go into the model first, then the controllers, and the list is
    // opened once the menu's button can be pressed. A failed assertion here keeps the test body
    // from running.
    void SetUp() override {
        ASSERT_TRUE(h.OpenMainMenuByAutoLogin());
        ASSERT_TRUE(h.SendPartyData());
        DataType::RecievePartyInfo info = ScreensHarness::PartyInfo();
        // Guest 3 holds the id of a controller that never joined; guest 4 has none at all; a
        // controller of another party names guest 3; controller 9 names no listed guest.
        (*info.parties)[0].guests = {
            Guest(1, "さとう", 1, PhotoBase64(Qt::darkCyan), Enum::GuestCategory::GROOM,
                  Enum::Gender::MAN),
            Guest(2, "あおき", 2, "", Enum::GuestCategory::BRIDE, Enum::Gender::WOMAN),
            Guest(3, "いとう", 5, PhotoBase64(Qt::darkRed), Enum::GuestCategory::GROOM_GUEST,
                  Enum::Gender::MAN),
            Guest(4, "うえだ", 0, "", Enum::GuestCategory::BRIDE_GUEST, Enum::Gender::WOMAN),
            Guest(5, "えんどう", 3, "", Enum::GuestCategory::OTHER, Enum::Gender::MAN)};
        h.model->HandlePartyInfo(info);
        DataType::GetControllersResponse response;
        response.result = Enum::ApiResult::SUCCESS;
        // Controllers 1, 2 and 3 make guests 1, 2 and 5 in use. Controller 9 can be reached only
        // by selecting all, and controller 7 must have no effect on any row.
        response.controllers = {Controller(1, kPartyId, 1, Enum::Button::A_BUTTON, 1700000000),
                                Controller(2, kPartyId, 2, Enum::Button::NEUTRAL, kLatestUpdate),
                                Controller(3, kPartyId, 5, Enum::Button::C_BUTTON),
                                Controller(9, kPartyId, 99, Enum::Button::NEUTRAL),
                                Controller(7, kPartyId + 1, 3, Enum::Button::B_BUTTON, 1800000000)};
        h.model->HandleControllersResponse(response);
        ASSERT_TRUE(
            h.FramesUntil([this] { return h.Base().Find("UI/NameListButton").IsInteractable(); }));
        Open();
    }

    // The controller list comes from the model as it stands: no HTTP refresh in these tests.
    void Open() {
        h.model->sendedApi = true;
        h.Base().Find("UI/NameListButton").Press();
        h.Frame();
        // The main menu stays beneath the list, so two views are expected: the menu first and the
        // list last.
        ASSERT_EQ(h.manager->Views().size(), 2U);
        // The pointer is taken anew at every opening. A test that closes the list must not use it
        // again until the list has been reopened.
        list = dynamic_cast<GuestListCanvasPresenter*>(h.manager->Views().back());
        ASSERT_NE(list, nullptr);
        // The view is on the stack before its table is ready, so frames are run until it reports
        // itself built; reading rows earlier could find none.
        ASSERT_TRUE(h.FramesUntil([this] { return list->Built(); }));
    }

    UiElement Root() const { return list->Root(); }
    // Looks the path up from the list's root and presses without running a frame. What a test
    // reads straight afterwards is therefore what the press handler itself did.
    UiElement Press(const char* path) const {
        UiElement button = Root().Find(path);
        button.Press();
        return button;
    }
    // Finds a button by its visible text, for those that the tests don't address by path. With no
    // match it returns an empty element.
    UiElement ButtonLabelled(const char* label) const {
        for (const auto& button : Root().Buttons()) {
            if (button.Label() == QString::fromUtf8(label)) {
                return button;
            }
        }
        return {};
    }
    std::vector<UiElement> Rows() const {
        h.window->contentItem()->polish();
        return list->RowObjects();
    }
    // Reads the order from the presenter's data, not from the screen. Tests compare it with
    // RowObjectNames to see that data and row objects agree.
    std::vector<int> ShownGuestOrder() const {
        std::vector<int> ids;
        for (const auto& row : list->ListData()) {
            ids.push_back(row.guestId);
        }
        return ids;
    }
    /// The row objects' names in the table, top to bottom, by the guests' kana.
    std::vector<QString> RowObjectNames() const {
        std::vector<QString> names;
        for (const auto& row : list->RowObjects()) {
            names.push_back(row.Find("NameColumn/Text").Text());
        }
        return names;
    }
    // Searches the row objects that exist now, so in a long list a guest far from the view isn't
    // found; such rows are reached through RowElement instead. With no match it returns an empty
    // element.
    UiElement RowOf(const char* kana) const {
        for (const auto& row : list->RowObjects()) {
            if (row.Find("NameColumn/Text").Text() == QString::fromUtf8(kana)) {
                return row;
            }
        }
        return {};
    }
    static QString Column(const UiElement& row, const char* column) {
        return row.Find(QString::fromUtf8(column) + "/Text").Text();
    }
    static QColor ColumnColor(const UiElement& row, const char* column) {
        return row.Find(QString::fromUtf8(column) + "/Text").Color();
    }
    // Selection is judged by the background being exactly the utility's yellow; an unselected row
    // is black.
    static bool Highlighted(const UiElement& row) {
        return row.Color() == JovantaUtility::yellow.ToQColor();
    }
    // The condition is never true, so events run for the whole limit and the requests have time to
    // reach the loopback server. The ids come back in the order of the server's record, which
    // makes the sending order testable.
    std::vector<int> CalledControllers() {
        h.EventsUntil([] { return false; }, 100);
        std::vector<int> ids;
        for (const auto& request :
             SentRequests(h.server.received, Enum::ActionType::CONTROLLER_CALL)) {
            ids.push_back(request["controllerId"].toInt());
        }
        return ids;
    }

    ScreensHarness h;
    // Set by Open, or by the test that opens the view directly through the manager. The fixture
    // never deletes it.
    GuestListCanvasPresenter* list = nullptr;
};

TEST_F(GuestList, Open_NameOrder_ColumnsShowEachGuestsState) {
    EXPECT_EQ(ShownGuestOrder(), (std::vector<int>{2, 3, 4, 5, 1}));
    EXPECT_EQ(RowObjectNames(),
              (std::vector<QString>{"あおき", "いとう", "うえだ", "えんどう", "さとう"}));

    // Guest 1 names controller 1, which is in this party's controller list, so the row counts as
    // in use. The number column pads the id to three digits, while the ControllerId text keeps the
    // plain "1".
    const UiElement inUse = RowOf("さとう");
    EXPECT_EQ(Column(inUse, "StatusColumn"), "使用中");
    EXPECT_EQ(Column(inUse, "NumberColumn"), "001");
    EXPECT_EQ(Column(inUse, "PictureColumn"), "有");
    EXPECT_EQ(Column(inUse, "GuestCategoryColumn"), "新郎本人");
    EXPECT_EQ(ColumnColor(inUse, "GuestCategoryColumn"), JovantaUtility::colorDarkBlue.ToQColor());
    EXPECT_EQ(ColumnColor(inUse, "NameColumn"), JovantaUtility::colorLightBlue.ToQColor());
    EXPECT_EQ(Column(inUse, "LastColumn"), "Ａ");
    EXPECT_EQ(ColumnColor(inUse, "LastColumn"), JovantaUtility::red.ToQColor());
    EXPECT_EQ(inUse.Find("ControllerId").Text(), "1");

    // The controller of guest 3's id never joined; another party's controller does not count.
    const UiElement accepted = RowOf("いとう");
    // Guest 3 keeps the number 005 from the guest record although no controller 5 was reported.
    // Matching by guest id alone would pick up controller 7 and show its B button here instead of
    // the dash.
    EXPECT_EQ(Column(accepted, "StatusColumn"), "受付済");
    EXPECT_EQ(Column(accepted, "NumberColumn"), "005");
    EXPECT_EQ(Column(accepted, "LastColumn"), "―");

    const UiElement noController = RowOf("うえだ");
    // Controller id 0 gives the state before reception, and the number column shows a magenta word
    // instead of "000".
    EXPECT_EQ(Column(noController, "StatusColumn"), "受付前");
    EXPECT_EQ(Column(noController, "NumberColumn"), "未");
    EXPECT_EQ(ColumnColor(noController, "NumberColumn"), JovantaUtility::magenta.ToQColor());
    EXPECT_EQ(Column(noController, "PictureColumn"), "無");
    EXPECT_EQ(ColumnColor(noController, "PictureColumn"), JovantaUtility::magenta.ToQColor());
    EXPECT_EQ(Column(RowOf("えんどう"), "GuestCategoryColumn"), "その他");

    const UiElement sort = Root().Find("ModalPanel/Panel/OrderButton/Text");
    EXPECT_EQ(sort.Text(), "氏名順");
    EXPECT_EQ(sort.FontSize(), 28);
    // The expected time goes through the same formatting helper as a plain value would, so the
    // check concerns which timestamp was chosen: the latest of this party, neither the first in
    // the list nor the later one of the other party.
    EXPECT_EQ(Root().Find("ModalPanel/TitlePanel/Supplement").Text(),
              "最終更新日\r\n" +
                  JovantaUtility::StringTimeFromUnixTime(kLatestUpdate, "M/d H:mm:ss"));
    EXPECT_FALSE(Root().Find("ModalPanel/EnterButton").IsInteractable());
    // The list is an overlay: the base view must still be the main menu while it is open.
    EXPECT_EQ(h.BaseName(), QStringLiteral("MainMenuCanvas"));
}

// The state expected after one press of the sort button: its label, the label's font size, and the
// guest ids from top to bottom.
struct SortStep {
    const char* label;
    int fontSize;
    std::vector<int> guests;
};

TEST_F(GuestList, SortButton_CyclesNameButtonController_RowObjectsFollow) {
    // Guest 3 has no joined controller and so sorts as not pressed, yet in controller order its
    // stored id 5 puts it last: ids 0, 1, 2, 3, 5 give guests 4, 1, 2, 5, 3. The third press
    // closes the cycle at name order.
    const std::vector<SortStep> steps{
        // Not pressed (NEUTRAL) first, then A before C; ties by kana.
        {"ボタン順", 28, {2, 3, 4, 1, 5}},
        // No controller (0) first.
        {"コントローラー順", 17, {4, 1, 2, 5, 3}},
        {"氏名順", 28, {2, 3, 4, 5, 1}},
    };
    // Taken before the first press, so that the row objects can be compared after the whole cycle.
    const auto before = list->RowObjects();
    for (const auto& step : steps) {
        Press("ModalPanel/Panel/OrderButton");
        EXPECT_EQ(ShownGuestOrder(), step.guests) << step.label;
        const UiElement label = Root().Find("ModalPanel/Panel/OrderButton/Text");
        EXPECT_EQ(label.Text(), QString::fromUtf8(step.label));
        EXPECT_EQ(label.FontSize(), step.fontSize) << step.label;
        std::vector<QString> kana;
        for (const int id : step.guests) {
            // Indexed by guest id. Ids start at 1, so the first entry is only a filler.
            const char* names[] = {"", "さとう", "あおき", "いとう", "うえだ", "えんどう"};
            kana.push_back(QString::fromUtf8(names[id]));
        }
        EXPECT_EQ(RowObjectNames(), kana) << step.label;
    }
    // The rows were moved, not made again.
    auto after = list->RowObjects();
    // Compares the two sets without regard to order, since the order was checked at each step. A
    // row built anew would have no equal in the earlier set.
    EXPECT_TRUE(std::is_permutation(after.begin(), after.end(), before.begin(), before.end()));
}

TEST_F(GuestList, ClickRecord_InUseTogglesSelection_OthersDoNothing) {
    // Neither guest has a controller in use: one names id 5, which never joined, and the other has
    // 0. Pressing their rows must leave both the selection and the call button as they were.
    RowOf("いとう").Press();
    RowOf("うえだ").Press();
    EXPECT_TRUE(list->SelectedControllerIds().empty());
    EXPECT_FALSE(Root().Find("ModalPanel/EnterButton").IsInteractable());

    const UiElement row = RowOf("さとう");
    row.Press();
    // The selection holds controller ids, not guest ids; for this guest both happen to be 1.
    EXPECT_EQ(list->SelectedControllerIds(), (std::vector<int>{1}));
    EXPECT_TRUE(Highlighted(row));
    // White texts turn black; coloured ones darken until they read on the yellow.
    EXPECT_EQ(ColumnColor(row, "StatusColumn"), QColor(Qt::black));
    // Darkening keeps the hue, but rounding to whole colour values can shift it a little, hence
    // the tolerance of 2. The contrast check that follows shows that the shade is dark enough.
    EXPECT_NEAR(ColumnColor(row, "LastColumn").hue(), JovantaUtility::red.ToQColor().hue(), 2);
    EXPECT_GE(TextContrast::Ratio(ColumnColor(row, "LastColumn"), row.Color()),
              TextContrast::kSelectedRow);
    const UiElement call = Root().Find("ModalPanel/EnterButton");
    EXPECT_TRUE(call.IsInteractable());
    // The call button changes its image along with its state, so both are checked: a button that
    // works but looks disabled would fail.
    EXPECT_TRUE(call.ImageSource().contains("texture_button_normal"));

    row.Press();
    EXPECT_TRUE(list->SelectedControllerIds().empty());
    EXPECT_EQ(row.Color(), QColor(Qt::black));
    EXPECT_EQ(ColumnColor(row, "StatusColumn"), QColor(Qt::white));
    EXPECT_FALSE(call.IsInteractable());
    EXPECT_TRUE(call.ImageSource().contains("texture_button_important_disabled"));
}

// Every text of a selected row reads on its yellow (white ones black, coloured ones a darker
// shade of their colour); the other rows, and the row once let go, show their own colours.
TEST_F(GuestList, SelectedRow_EveryTextReadsOnTheYellow_OtherRowsKeepTheirColours) {
    const char* const columns[] = {"StatusColumn",        "NumberColumn", "PictureColumn",
                                   "GuestCategoryColumn", "NameColumn",   "LastColumn"};
    // Looks the row up again for every column, so the colours are those shown at the moment of the
    // call. Their order follows the columns array, which lets results be compared by index.
    const auto colours = [&](const char* kana) {
        std::vector<QColor> shown;
        for (const char* column : columns) {
            shown.push_back(ColumnColor(RowOf(kana), column));
        }
        return shown;
    };
    const char* const kanas[] = {"さとう", "あおき", "いとう", "うえだ", "えんどう"};
    // The colours of all five rows before anything is selected. They must be gathered before the
    // first press, because they serve both for the rows left alone and for each row once it is let
    // go.
    std::map<std::string, std::vector<QColor>> unselected;
    for (const char* kana : kanas) {
        unselected[kana] = colours(kana);
    }
    // The rows of guests whose controller is in use can be selected.
    for (const char* kana : {"さとう", "あおき", "えんどう"}) {
        SCOPED_TRACE(kana);
        RowOf(kana).Press();
        const UiElement row = RowOf(kana);
        ASSERT_TRUE(Highlighted(row));
        const std::vector<QColor> selected = colours(kana);
        for (std::size_t i = 0; i < std::size(columns); ++i) {
            SCOPED_TRACE(columns[i]);
            const QColor before = unselected[kana][i];
            EXPECT_GE(TextContrast::Ratio(selected[i], row.Color()), TextContrast::kSelectedRow);
            // White is checked for exact black because neither has a hue: Qt reports -1 for both,
            // and for any grey, so a hue comparison would accept a grey as well.
            if (before == QColor(Qt::white)) {
                EXPECT_EQ(selected[i], QColor(Qt::black));
            } else {
                EXPECT_NEAR(selected[i].hue(), before.hue(), 2) << "a shade of its colour";
            }
        }
        for (const char* other : kanas) {
            // One side is made a std::string so that the texts are compared, not the pointers.
            if (std::string(other) != kana) {
                EXPECT_EQ(colours(other), unselected[other]) << other;
            }
        }
        // Letting the row go before the next pass keeps a single row selected at a time, which the
        // comparison with the other rows depends on.
        RowOf(kana).Press();
        EXPECT_EQ(colours(kana), unselected[kana]) << "let go";
    }
}

TEST_F(GuestList, SelectAll_TakesUnlistedControllers_CallSendsEachInOrder) {
    ButtonLabelled("全選択").Press();
    // Selecting all works from the party's controllers, not from the rows. Controller 9 is
    // included though no row shows it, controller 7 is left out as another party's, and guest 3's
    // id 5 is absent because that controller never joined.
    EXPECT_EQ(list->SelectedControllerIds(), (std::vector<int>{1, 2, 3, 9}));
    EXPECT_TRUE(Highlighted(RowOf("さとう")));
    EXPECT_TRUE(Highlighted(RowOf("あおき")));
    EXPECT_FALSE(Highlighted(RowOf("いとう")));
    Press("ModalPanel/EnterButton");
    // Each selected controller gets a request of its own, in ascending order of id.
    EXPECT_EQ(CalledControllers(), (std::vector<int>{1, 2, 3, 9}));
    // The selection stays for another call.
    EXPECT_EQ(list->SelectedControllerIds().size(), 4U);

    ButtonLabelled("全解除").Press();
    EXPECT_TRUE(list->SelectedControllerIds().empty());
    EXPECT_FALSE(Highlighted(RowOf("さとう")));
    EXPECT_FALSE(Root().Find("ModalPanel/EnterButton").IsInteractable());
}

TEST_F(GuestList, ChangeSort_KeepsSelectionAndHighlight) {
    RowOf("えんどう").Press();
    Press("ModalPanel/Panel/OrderButton");
    Press("ModalPanel/Panel/OrderButton");
    // Guest 5 holds controller 3, so the 3 here is the controller's id. After two presses the
    // table is in controller order, and the highlight must still belong to this guest.
    EXPECT_EQ(list->SelectedControllerIds(), (std::vector<int>{3}));
    EXPECT_TRUE(Highlighted(RowOf("えんどう")));
    EXPECT_FALSE(Highlighted(RowOf("さとう")));
}

TEST_F(GuestList, Photo_ShownOnce_KeptAcrossSortAndReopen) {
    UiElement photo = RowOf("さとう").Find("PictureColumn/Photo");
    // The photo arrives some frames after the row, so the test waits for its source to be set.
    // Only then does the empty source of the guest without a picture mean anything.
    ASSERT_TRUE(h.FramesUntil([&] { return !photo.ImageSource().isEmpty(); }));
    EXPECT_TRUE(RowOf("あおき").Find("PictureColumn/Photo").ImageSource().isEmpty());
    // An unchanged source after the sort shows that the row still uses the same picture.
    const QString shown = photo.ImageSource();
    Press("ModalPanel/Panel/OrderButton");
    h.Frame();
    EXPECT_EQ(RowOf("さとう").Find("PictureColumn/Photo").ImageSource(), shown)
        << "the same picture, not decoded again";

    ButtonLabelled("閉じる").Press();
    // The closed view leaves the manager's stack when a frame runs, so the count is read after it.
    h.Frame();
    ASSERT_EQ(h.manager->Views().size(), 1U);
    Open();
    // Decoded before: the rows show it in the first frame.
    EXPECT_FALSE(RowOf("さとう").Find("PictureColumn/Photo").ImageSource().isEmpty());
}

// Changes both the selection and the order before closing, so that either one surviving into the
// next opening would be noticed.
TEST_F(GuestList, Reopen_StartsAgainInNameOrderWithoutSelection) {
    RowOf("さとう").Press();
    Press("ModalPanel/Panel/OrderButton");
    ButtonLabelled("閉じる").Press();
    h.Frame();
    ASSERT_EQ(h.manager->Views().size(), 1U);
    EXPECT_EQ(h.BaseName(), QStringLiteral("MainMenuCanvas"));
    Open();
    EXPECT_EQ(ShownGuestOrder(), (std::vector<int>{2, 3, 4, 5, 1}));
    EXPECT_TRUE(list->SelectedControllerIds().empty());
    EXPECT_FALSE(Highlighted(RowOf("さとう")));
}

TEST_F(GuestList, LongList_OnlyRowsNearTheViewAreMade_SelectionAndSortReachTheLaterRows) {
    ButtonLabelled("閉じる").Press();
    h.Frame();
    DataType::RecievePartyInfo info = ScreensHarness::PartyInfo();
    DataType::GetControllersResponse response;
    response.result = Enum::ApiResult::SUCCESS;
    // Far more rows than fit on the screen, so most of them have no row object at first.
    constexpr int kGuests = 200;
    (*info.parties)[0].guests.clear();
    for (int id = 1; id <= kGuests; ++id) {
        // Adding 1000 gives every name four digits, か1001 to か1200, so that sorting by text
        // matches sorting by number.
        const std::string kana = "か" + std::to_string(1000 + id);
        (*info.parties)[0].guests.push_back(Guest(id, kana.c_str(), id,
                                                  PhotoBase64(QColor::fromHsv(id, 200, 200)),
                                                  Enum::GuestCategory::OTHER, Enum::Gender::MAN));
        // Guest, controller and name rise together and no button is pressed, so all three orders
        // give the same sequence: row 0 is guest 1 and row 199 is guest 200.
        response.controllers.push_back(Controller(id, kPartyId, id, Enum::Button::NEUTRAL));
    }
    h.model->HandlePartyInfo(info);
    h.model->HandleControllersResponse(response);
    Open();
    // The table's data covers every guest, while the count of row objects taken next covers only
    // those made so far. The gap between the two is what this test is about.
    ASSERT_EQ(list->Rows()->Count(), kGuests);
    const std::size_t made = list->RowObjects().size();
    EXPECT_GT(made, 0U);
    EXPECT_LT(made, static_cast<std::size_t>(kGuests / 2)) << "a screenful and a margin";
    ASSERT_TRUE(h.FramesUntil([this] { return !list->PhotosPending(); }));
    EXPECT_FALSE(list->RowElement(0).Find("PictureColumn/Photo").ImageSource().isEmpty());
    // Reads the photo from the table's data by index. Asking for the row element instead would
    // bring that row into view and start its photo.
    EXPECT_TRUE(list->Rows()->Value(kGuests - 1, "photo").toString().isEmpty())
        << "a photo far from the view is not decoded";

    ButtonLabelled("全選択").Press();
    h.Frame();
    // This row had no object when all were selected, so its highlight must come from the stored
    // selection and not from the press having reached it.
    const UiElement last = list->RowElement(kGuests - 1);
    EXPECT_EQ(Column(last, "NameColumn"), QString::fromStdString("か" + std::to_string(1200)));
    EXPECT_TRUE(Highlighted(last)) << "a row scrolled in shows the selection";
    ASSERT_TRUE(h.FramesUntil([&] {
        return !last.Find("PictureColumn/Photo").ImageSource().isEmpty();
    })) << "its photo follows it in";
    EXPECT_TRUE(list->Rows()->Value(0, "photo").toString().isEmpty())
        << "the photos of rows scrolled away are let go";

    // The button order, then the controller order: the last row has the highest number.
    Press("ModalPanel/Panel/OrderButton");
    Press("ModalPanel/Panel/OrderButton");
    // With ids 1 to 200 in ascending order, the padded numbers run from 001 to 200. Going from the
    // last row back to the first also checks that a row scrolled out and in again is still
    // highlighted.
    EXPECT_EQ(Column(list->RowElement(kGuests - 1), "NumberColumn"), "200");
    EXPECT_EQ(Column(list->RowElement(0), "NumberColumn"), "001");
    EXPECT_TRUE(Highlighted(list->RowElement(0)));

    // A finger drags the list: it scrolls under the finger, and the rows it starts on keep
    // their selection (a drag is no tap).
    h.window->show();
    // A row's parent is the list view's content item, whose parent is the view itself. The type
    // check after it guards this climb should the nesting change.
    QQuickItem* view = list->RowElement(0).Item()->parentItem()->parentItem();
    ASSERT_TRUE(view != nullptr && view->inherits("QQuickListView"));
    // Starting from the top makes the later contentY equal to the distance scrolled and leaves
    // room below for an upward drag.
    view->setProperty("contentY", 0);
    const std::size_t selected = list->SelectedControllerIds().size();
    Finger finger(h.window.get());
    finger.Down(Finger::Centre(view));
    finger.MoveTo(Finger::Centre(view, {0, -200}), 30);
    // The finger moves 200 upwards, but a drag starts only past a threshold, so the limit is set
    // well under the full distance.
    EXPECT_GT(view->property("contentY").toReal(), 40) << "the rows follow the finger";
    finger.Up();
    // Time runs on after the release so that a late tap or the list's remaining motion would show
    // up in the selection count. All 200 controllers are selected, so a tap on a row would lower
    // it.
    h.RunFor(1.0);
    EXPECT_EQ(list->SelectedControllerIds().size(), selected);
}

TEST_F(GuestList, NoCurrentParty_EmptyTable_SupplementAlone) {
    ButtonLabelled("閉じる").Press();
    h.Frame();
    // A party that has ended leaves the model with party id 0, so the list has no party to take
    // guests or controllers from.
    h.model->HandlePartyInfo(ScreensHarness::PartyInfo(Enum::PartyStatus::END));
    ASSERT_EQ(h.model->partyId(), 0);
    // The main menu reports the closed party first; the list is opened over it afterwards.
    h.RunFor(0.1);
    // Open isn't used here, because the view is switched to directly and not through the menu's
    // button. The flag it sets must therefore be set by hand to keep the list from making its
    // request.
    h.model->sendedApi = true;
    h.manager->SwitchState(ViewTitle::GuestList);
    list = dynamic_cast<GuestListCanvasPresenter*>(h.manager->Views().back());
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(h.FramesUntil([this] { return list->Built(); }));
    EXPECT_TRUE(list->ListData().empty());
    EXPECT_TRUE(list->RowObjects().empty());
    // With no controller there is no latest update, so the label and its line break stand without
    // a date.
    EXPECT_EQ(Root().Find("ModalPanel/TitlePanel/Supplement").Text(), "最終更新日\r\n");
}

// Set for the child run of the test below.
constexpr const char* kEndingChild = "JOVANTA_GUEST_LIST_ENDING_CHILD";

// A program that ends while photos still decode on pool threads must not meet the image
// library's teardown: the child opens a list of many photos and ends at once.
TEST_F(GuestList, ProgramEndsWhilePhotosDecode_ExitsCleanly) {
    // The same test plays two parts. Without the variable it is the parent, which starts this
    // program again; with it, it is the child that opens the list. The variable also stops the
    // child from starting children of its own.
    if (!qEnvironmentVariableIsSet(kEndingChild)) {
        const auto* test = testing::UnitTest::GetInstance()->current_test_info();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(kEndingChild, "1");
        // The end meets a decoder start in about a third of the runs when decodes are left
        // running: a few runs make that near certain.
        for (int run = 0; run < 6; ++run) {
            QProcess child;
            child.setProcessEnvironment(environment);
            // Joins error output to standard output, so the assertion messages below carry
            // everything the child printed.
            child.setProcessChannelMode(QProcess::MergedChannels);
            // The filter is built from the running test's own suite and name, so the child runs
            // this test alone and a renamed test still finds itself.
            child.start(QCoreApplication::applicationFilePath(),
                        {QStringLiteral("--gtest_filter=%1.%2")
                             .arg(QString::fromUtf8(test->test_suite_name()),
                                  QString::fromUtf8(test->name()))});
            ASSERT_TRUE(child.waitForFinished(120000));
            const std::string output = child.readAll().toStdString();
            // Checked before the exit code, which means something only when the process ended
            // normally; a crash during teardown is caught here. A failed assertion in the child
            // shows up as a nonzero code instead.
            ASSERT_EQ(child.exitStatus(), QProcess::NormalExit) << "run " << run << output;
            ASSERT_EQ(child.exitCode(), 0) << "run " << run << output;
        }
        // The parent stops here: what follows is the child's part.
        return;
    }
    ButtonLabelled("閉じる").Press();
    h.Frame();
    // The photos decode one after another, so that decoders start while the program ends. One
    // photo, made different for each guest by bytes after its end, which decoders ignore.
    QThreadPool::globalInstance()->setMaxThreadCount(1);
    // Turned back into raw bytes so that a number can be added after the image's end before
    // encoding again.
    const QByteArray photo =
        QByteArray::fromBase64(QByteArray::fromStdString(PhotoBase64(Qt::gray)));
    DataType::RecievePartyInfo info = ScreensHarness::PartyInfo();
    (*info.parties)[0].guests.clear();
    for (int id = 1; id <= 400; ++id) {
        const std::string kana = "か" + std::to_string(1000 + id);
        // Adds the digits of the id, "1" to "400", so that no two guests have the same picture
        // bytes and one decoded photo can't serve them all.
        const QByteArray picture = photo + QByteArray::number(id);
        (*info.parties)[0].guests.push_back(Guest(id, kana.c_str(), 0,
                                                  picture.toBase64().toStdString(),
                                                  Enum::GuestCategory::OTHER, Enum::Gender::MAN));
    }
    h.model->HandlePartyInfo(info);
    Open();
    // The child's test body ends as soon as decoding is under way, without waiting for the photos,
    // so that the program's end falls among the decodes still outstanding.
    ASSERT_TRUE(h.FramesUntil([this] { return list->PhotosPending(); }));
}

} // namespace
