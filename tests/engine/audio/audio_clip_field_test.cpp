// Clip fields read from scene data: a name resolved through the runtime's AudioSystem, null for none,
// lists of clips, and the errors for anything else.
#include "audio_fixture.h"

#include "engine/audio/audio_clip_field.h"
#include "engine/core/component_registry.h"

#include <nlohmann/json.hpp>

namespace audio_test {

namespace {

using nlohmann::json;

/// A component with the kinds of clip field game code has: one clip and a list of them.
class Jukebox : public Component {
public:
    static void describe(ComponentTypeBuilder<Jukebox>& t) {
        t.field("clickCkip", &Jukebox::clickCkip).field("musics", &Jukebox::musics);
    }
    AudioClipPtr clickCkip;
    std::vector<AudioClipPtr> musics;
};

// The least a field read needs: runtime() is the only answer with substance. References to objects
// are dropped and every layer name counts as unknown (-1).
class Context : public ReadContext {
public:
    explicit Context(Runtime& rt) : rt_(rt) {}
    void deferReference(std::string, std::function<void(GameObject*)>) override {}
    int layerIndex(std::string_view) const override { return -1; }
    Runtime& runtime() override { return rt_; }

private:
    Runtime& rt_;
};

class ClipFieldTest : public AudioSourceTest {
protected:
    ClipFieldTest() {
        // The registry name given here is the one read() looks the type up by.
        runtime.registry().add<Jukebox>("Jukebox");
        box = runtime.createGameObject("Box")->addComponent<Jukebox>();
    }

    /// Reads `text` into field `name` of the jukebox; the FieldError's message, or "" when it read.
    std::string read(const char* name, const char* text) {
        // `name` must be one that describe() registered, "clickCkip" or "musics"; neither lookup
        // is tested before use.
        const FieldInfo* field = runtime.registry().find("Jukebox")->field(name);
        Context ctx(runtime);
        try {
            // The value lands in `box` itself, so a test checks both the returned message and the
            // jukebox. Only a FieldError becomes a message: malformed JSON in `text` would escape
            // and fail the test.
            field->read(*box, json::parse(text), ctx);
            return "";
        } catch (const FieldError& e) {
            return e.what();
        }
    }

    Jukebox* box = nullptr;
};

} // namespace

TEST_F(ClipFieldTest, ANameReadsAsThatClipAndNullAsNone) {
    EXPECT_EQ(read("clickCkip", "\"beep\""), "");
    EXPECT_EQ(box->clickCkip, clip("beep"));
    // This read follows a successful one, so it shows that null clears the field instead of
    // leaving it alone.
    EXPECT_EQ(read("clickCkip", "null"), "");
    EXPECT_EQ(box->clickCkip, nullptr);
}

TEST_F(ClipFieldTest, AnUnknownNameOrAnotherKindOfValueIsAnError) {
    // The known names are just the three clips the fixture gave its AudioSystem; the built-in ones
    // are not among them.
    EXPECT_EQ(read("clickCkip", "\"bepe\""), "unknown audio clip \"bepe\" (known: beep, boom, theme)");
    EXPECT_EQ(read("clickCkip", "3"), "expected an audio clip name or null, found a number");
    EXPECT_EQ(read("clickCkip", "[\"beep\"]"), "expected an audio clip name or null, found a list");
}

TEST_F(ClipFieldTest, ListsOfClipsReadItemByItem) {
    // A null inside a list keeps its place as an empty entry, so the positions of the other items
    // hold.
    EXPECT_EQ(read("musics", "[\"theme\", \"boom\", null]"), "");
    EXPECT_EQ(box->musics, (std::vector<AudioClipPtr>{clip("theme"), clip("boom"), nullptr}));
    // The three entries of the read before must go: a list replaces the field's content and is not
    // appended to it.
    EXPECT_EQ(read("musics", "[]"), "");
    EXPECT_TRUE(box->musics.empty());
    // Items count from zero, so the second entry is item 1.
    EXPECT_EQ(read("musics", "[\"theme\", \"nope\"]"),
              "item 1: unknown audio clip \"nope\" (known: beep, boom, theme)");
    EXPECT_EQ(read("musics", "\"theme\""), "expected a list, found a string");
}

TEST_F(ClipFieldTest, TheAudioSourcesFieldsReadAndCopy) {
    const ComponentType* type = runtime.registry().find("AudioSource");
    ASSERT_NE(type, nullptr);
    // The source starts without a clip, so the one checked below can only come from the field
    // read.
    AudioSource* s = source("Sfx", "");
    Context ctx(runtime);
    type->field("clip")->read(*s, json("boom"), ctx);
    type->field("volume")->read(*s, json(0.4), ctx);
    type->field("loop")->read(*s, json(true), ctx);
    type->field("playOnAwake")->read(*s, json(false), ctx);
    type->field("mute")->read(*s, json(true), ctx);
    EXPECT_EQ(s->clip(), clip("boom"));
    EXPECT_FLOAT_EQ(s->volume(), 0.4f);
    EXPECT_TRUE(s->loop());
    EXPECT_FALSE(s->playOnAwake());
    EXPECT_TRUE(s->mute());

    AudioSource* copy = source("Copy", "");
    // An empty map is enough here: both sources end up with the same shared clip, not with an
    // object cloned along with them.
    type->field("clip")->copy(*s, *copy, CloneMap{});
    EXPECT_EQ(copy->clip(), clip("boom"));
}

TEST(ClipFieldBuiltIns, AFreshRuntimeResolvesBuiltInNames) {
    // No fixture here: a bare Runtime brings an AudioSystem that knows the built-in clips.
    Runtime rt;
    Context ctx(rt);
    AudioClipPtr out;
    // Calls the trait directly, with no component or registry in between.
    FieldTraits<AudioClipPtr>::read(json("tick"), out, ctx);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->name(), "tick");
    try {
        FieldTraits<AudioClipPtr>::read(json("tock"), out, ctx);
        ADD_FAILURE() << "an unknown name must not read";
    } catch (const FieldError& e) {
        EXPECT_NE(
            std::string(e.what()).find("(known: bell, click, kick, knee, music_0, music_1, music_2, punch, "
                                       "tick, whoosh)"),
            std::string::npos)
            << e.what();
    }
}

} // namespace audio_test
