// The consent form as the game's popup: it waits for the loading screen to go,
// answers once, and closes.
#include <gtest/gtest.h>

#include <optional>

#include "scenes/consent_template.h"
#include "services_rig.h"
#include "ui/consent_form_opener.h"
#include "ui/consent_popup.h"

namespace tess::services_test {
namespace {

// The constructor wires the opener by hand, with the active Loading object as the gate that holds
// the popup back, and takes one step before a test presents the form.
class ConsentPopupTest : public ::testing::Test {
  protected:
    ConsentPopupTest() {
        rig.launch();
        rig.popups().templateConsent = makeConsentTemplate();
        loading = &rig.scene->createObject("Loading");
        opener = &rig.scene->createObject("ConsentForm").addComponent<ConsentFormOpener>();
        opener->popups = &rig.popups();
        opener->loadingScreen = loading;
        form = std::make_shared<PopupConsentForm>(*opener);
        rig.step();
    }

    // Looks the popup up by its scene path and gives null when nothing is there, so the tests read
    // null as "not open".
    ConsentPopup* openPopup() const {
        GameObject* object = rig.scene->find("PopupManager/Popups/PopupConsent");
        return object ? object->getComponent<ConsentPopup>() : nullptr;
    }

    ServicesRig rig;
    GameObject* loading = nullptr;
    ConsentFormOpener* opener = nullptr;
    std::shared_ptr<PopupConsentForm> form;
};

TEST_F(ConsentPopupTest, OpensOnlyOnceLoadingIsOverAndPausesPlay) {
    std::optional<bool> answer;
    form->present([&](bool allowed) { answer = allowed; });
    // Three frames pass with Loading active, so a popup that was merely one frame late would show
    // up here.
    rig.steps(3);
    EXPECT_EQ(openPopup(), nullptr) << "drawn under the loading screen";
    loading->setActive(false);
    rig.step();
    ASSERT_NE(openPopup(), nullptr);
    EXPECT_TRUE(rig.popups().hasPopupHovering());
    EXPECT_FALSE(answer);
}

TEST_F(ConsentPopupTest, EachButtonAnswersOnceAndCloses) {
    // The second pass presents the same form object again, so a closed popup must leave it ready
    // for another question.
    for (const bool allow : {true, false}) {
        int answers = 0;
        std::optional<bool> answer;
        form->present([&](bool allowed) {
            ++answers;
            answer = allowed;
        });
        loading->setActive(false);
        rig.step();
        ConsentPopup* popup = openPopup();
        ASSERT_NE(popup, nullptr);
        allow ? popup->clickAllow() : popup->clickRefuse();
        // The second click comes before the next step, while the closing popup can still be
        // reached; the count must stay at 1.
        allow ? popup->clickAllow() : popup->clickRefuse();
        rig.step();
        EXPECT_EQ(answers, 1);
        EXPECT_EQ(answer, allow);
        EXPECT_EQ(openPopup(), nullptr);
        EXPECT_FALSE(rig.popups().hasPopupHovering());
    }
}

TEST_F(ConsentPopupTest, WithoutItsOpenerTheFormAsksNobody) {
    // The form outlives its opener here. After this step the fixture's opener pointer must not be
    // used again.
    opener->gameObject().destroy();
    rig.step();
    bool called = false;
    form->present([&](bool) { called = true; });
    rig.steps(2);
    EXPECT_FALSE(called);
    EXPECT_EQ(openPopup(), nullptr);
}

}  // namespace
}  // namespace tess::services_test
