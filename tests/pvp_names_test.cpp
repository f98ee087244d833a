// Names over heads in the arena: whatever is typed into the name field (nothing, a thousand
// characters, emoji, control characters, right-to-left text) is saved as the field holds it and
// shown safely: one short line, nothing that steers or hides the rest, boxes for what the font
// cannot draw.
#include <gtest/gtest.h>

#include <string>

#include "game/characters/DisplayName.h"
#include "game/characters/UIHealth.h"
#include "game/player/PlayerController.h"
#include "platform/render/Font.h"
#include "platform/render/Utf8.h"
#include "platform/ui/InputField.h"
#include "support/HudWorld.h"

namespace {

// Counts copies, not bytes: Repeat("长", 1000) is 1000 characters but 3000 bytes of UTF-8. Zero or
// a negative n gives an empty string.
std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// Nothing in `label` that a label must not draw, and no more than the label's length.
void ExpectDrawable(const std::string& label, const std::string& what) {
    // The limit is in characters, so the label is decoded first; twelve Chinese characters would
    // already be 36 bytes.
    const std::vector<uint32_t> cps = Utf8::Decode(label);
    EXPECT_LE(cps.size(), DisplayName::kMaxChars) << what;
    for (uint32_t cp : cps) {
        EXPECT_FALSE(cp < 0x20 || (cp >= 0x7F && cp <= 0x9F)) << what << ": control " << cp;
        // These marks and the isolates below change the order in which text is laid out, so one
        // left in a label could turn round what follows it.
        EXPECT_FALSE(cp >= 0x202A && cp <= 0x202E) << what << ": direction override " << cp;
        EXPECT_FALSE(cp >= 0x2066 && cp <= 0x2069) << what << ": direction isolate " << cp;
    }
}

TEST(DisplayName, WhatALabelShowsOfAName) {
    const std::string ellipsis = "\u2026";
    // The limit of 12 includes the ellipsis: 12 letters stay whole, while 13 keep 11 and gain the
    // ellipsis. In "abcdefghij kl m" the eleventh character is a space, which is dropped too,
    // leaving ten letters before the ellipsis. Of an escape sequence only the control byte goes,
    // so "[31m" stays as plain text. Some literals are split because a hex escape swallows the hex
    // digits after it: "\x01B" would be a single escape.
    struct Case {
        const char* what;
        std::string name;
        std::string shown;
    } cases[] = {
        {"plain", "Kai", "Kai"},
        {"Chinese", "小明", "小明"},
        {"empty", "", ""},
        {"only spaces and controls", " \t\n\x01 ", ""},
        {"controls inside",
         "A\x01"
         "B\x1b[31m\x7f"
         "C",
         "AB[31mC"},
        {"C1 control",
         "A\xc2\x85"
         "B",
         "AB"},
        {"spaces trimmed and runs of them one", "  Mei   Li  ", "Mei Li"},
        {"exactly the limit", "abcdefghijkl", "abcdefghijkl"},
        {"one past the limit", "abcdefghijklm", "abcdefghijk" + ellipsis},
        {"a thousand characters", Repeat("长", 1000), Repeat("长", 11) + ellipsis},
        {"cut before a space", "abcdefghij kl m", "abcdefghij" + ellipsis},
        {"emoji stay (drawn as boxes)", "😀🎉", "😀🎉"},
        {"emoji modifiers and joiners go", "👍\u200d🏽\ufe0f", "👍🏽"},
        {"right-to-left text stays", "שלום", "שלום"},
        {"direction overrides go",
         "\u202e"
         "evil\u202c"
         "\u2066x\u2069",
         "evilx"},
        {"malformed bytes",
         "a\xff"
         "b",
         "a\ufffd"
         "b"},
    };
    for (const Case& c : cases) {
        const std::string shown = DisplayName::ForLabel(c.name);
        EXPECT_EQ(shown, c.shown) << c.what;
        ExpectDrawable(shown, c.what);
    }
}

// Follows one name along its whole path: typed into the field, taken into the player data and the
// save on entering the arena, then cleaned only for the label over the head. The save keeps the
// field's text, not the cleaned one.
TEST(PvpNames, TheFieldIsSavedAsItStandsAndTheLabelShowsItSafely) {
    struct Case {
        const char* what;
        std::string typed;
    } cases[] = {
        {"empty", ""},
        {"a thousand characters", Repeat("W", 1000)},
        {"emoji", "😀🎉👍🏽🇨🇳"},
        {"control characters", "A\x01\x1b[31mB\x7f\t"},
        {"right-to-left", "مرحبا \u202eevil"},
    };
    for (const Case& c : cases) {
        // A new world for each case, so a name saved by one cannot turn up in the field of the
        // next.
        HudWorld h(PlayerAt(3, GameMode::KillEnemy));
        GameManager* gm = h.world.gm();
        h.Tap("inputField");
        Input::InjectText(c.typed);
        // Text, key down and key up each get a frame of their own, so the field meets them in that
        // order.
        h.world.Frames(1);
        Input::InjectKeyDown(KeyCode::Return);
        h.world.Frames(1);
        Input::InjectKeyUp(KeyCode::Return);
        h.world.Frames(1);
        // The field may keep less than was typed, so everything below is compared with what it
        // holds, not with c.typed.
        const std::string field = gm->inputField->text();
        EXPECT_LE(Utf8::Length(field), static_cast<size_t>(gm->inputField->characterLimit)) << c.what;

        h.Tap("PvpBtn");
        h.world.Frames(3);
        EXPECT_EQ(gm->playerData.name, field) << c.what;
        EXPECT_EQ(h.world.SaveJson()["name"].get<std::string>(), field) << c.what;
        const std::string label = gm->currentPlayer->uIHealth->nameTxt->text;
        // Which name is handed out is left open, so the label only has to be non-empty. The checks
        // above still want the field's own text in the save, so the substitute must not be written
        // there.
        if (DisplayName::ForLabel(field).empty()) {
            EXPECT_FALSE(label.empty()) << c.what << ": a name with nothing to show gets one from the list";
        } else {
            EXPECT_EQ(label, DisplayName::ForLabel(field)) << c.what;
        }
        ExpectDrawable(label, c.what);
        h.world.Frames(10);  // drawn, with whatever glyphs it needs
    }
}

TEST(PvpNames, AHandEditedSaveWithAThousandCharacterNameIsCutInTheField) {
    nlohmann::json save = nlohmann::json::parse(PlayerAt(3, GameMode::KillEnemy));
    // The long name comes in through the save, not the keyboard, so the limit has to hold for text
    // set by code as well.
    save["name"] = Repeat("名", 1000);
    HudWorld h(save.dump());
    GameManager* gm = h.world.gm();
    // The cut falls between characters: whole ones up to the limit, with no part of a three-byte
    // one left at the end.
    EXPECT_EQ(gm->inputField->text(), Repeat("名", gm->inputField->characterLimit));
    h.Tap("PvpBtn");
    h.world.Frames(2);
    // Entering the arena writes the shortened name over the thousand characters.
    EXPECT_EQ(h.world.SaveJson()["name"].get<std::string>(), gm->inputField->text());
    ExpectDrawable(gm->currentPlayer->uIHealth->nameTxt->text, "saved");
}

TEST(PvpNames, ACharacterTheFontLacksIsDrawnAsABox) {
    Font* font = Font::Default();
    if (!font) GTEST_SKIP() << "no font installed";
    if (!font->HasGlyph(0x25A1)) GTEST_SKIP() << "the font has no box";
    // The comparison proves something only if the font really lacks the emoji; a font that has it
    // fails here instead of skipping.
    ASSERT_FALSE(font->HasGlyph(0x1F600));
    const Font::Glyph box = font->GetGlyph(0x25A1);
    const Font::Glyph emoji = font->GetGlyph(0x1F600);
    EXPECT_TRUE(emoji.visible);
    EXPECT_FLOAT_EQ(emoji.advance, box.advance);
    // Widths are compared, not the edges themselves.
    EXPECT_FLOAT_EQ(emoji.x1 - emoji.x0, box.x1 - box.x0);
}

}  // namespace
