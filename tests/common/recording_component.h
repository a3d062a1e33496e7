// Test doubles that write what the engine calls into a shared log of "label:callback" strings.
//
// RecordingComponent records every lifecycle callback, can run a test's action after any of them
// (to destroy, instantiate or deactivate from inside the frame) and can answer call-by-name messages.
// RecordingSystem records the EngineSystem steps. Both are header-only so any suite can reuse them.
#pragma once

#include "engine/core/component.h"
#include "engine/core/component_registry.h"
#include "engine/core/engine_system.h"
#include "engine/core/game_object.h"
#include "engine/core/message.h"

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace test_support {

using CallLog = std::vector<std::string>;

/// Where recorders made without a log (by instantiate, through the component registry) write.
/// RuntimeHarness points it at its own log for the lifetime of the harness.
inline CallLog*& defaultCallLog() {
    static CallLog* log = nullptr;
    return log;
}

enum class Callback { Awake, OnEnable, Start, FixedUpdate, Update, LateUpdate, OnDisable, OnDestroy };
inline constexpr std::size_t CallbackCount = 8;

inline constexpr std::string_view callbackName(Callback c) {
    constexpr std::array<std::string_view, CallbackCount> names{
        "awake", "onEnable", "start", "fixedUpdate", "update", "lateUpdate", "onDisable", "onDestroy"};
    return names[static_cast<std::size_t>(c)];
}

/// "" for no argument, else the value as text ("3", "2.5", "true", "hit", "object").
inline std::string describeArg(const engine::MessageArg& arg) {
    struct Visitor {
        std::string operator()(std::monostate) const { return ""; }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(int i) const { return std::to_string(i); }
        std::string operator()(float f) const {
            std::string s = std::to_string(f);
            while (s.size() > 1 && s.back() == '0')
                s.pop_back();
            if (s.back() == '.') s.pop_back();
            return s;
        }
        std::string operator()(const std::string& s) const { return s; }
        std::string operator()(engine::Object* o) const { return o ? o->name() : "null"; }
    };
    return std::visit(Visitor{}, arg);
}

class RecordingComponent : public engine::Component {
public:
    using Action = std::function<void(RecordingComponent&)>;

    RecordingComponent() : log_(defaultCallLog()) {}
    explicit RecordingComponent(CallLog& log, std::string label = {})
        : log_(&log), label_(std::move(label)) {}

    /// The label written before each entry: the one given, else the object's name.
    std::string label() const {
        if (!label_.empty() || !gameObject()) return label_;
        return gameObject()->name();
    }
    void setLabel(std::string label) { label_ = std::move(label); }

    /// Runs `action` each time `callback` happens, right after it is recorded.
    RecordingComponent& on(Callback callback, Action action) {
        actions_[static_cast<std::size_t>(callback)] = std::move(action);
        return *this;
    }
    /// Drops every action (the harness does this before the runtime goes, so that actions capturing a
    /// test's locals do not run from the runtime's destructor).
    void clearActions() { actions_ = {}; }

    int count(Callback callback) const { return counts_[static_cast<std::size_t>(callback)]; }

    /// Answers the message `name`, writing "label:name" or "label:name(arg)" to the log.
    RecordingComponent& answer(const std::string& name, Action action = {}) {
        registerMessage(name, [this, name, action = std::move(action)](const engine::MessageArg& arg) {
            const std::string text = describeArg(arg);
            write(text.empty() ? name : name + "(" + text + ")");
            if (action) action(*this);
        });
        return *this;
    }
    using engine::Component::registerMessage;

    /// Lets instantiate copy the label.
    static void describe(engine::ComponentTypeBuilder<RecordingComponent>& type) {
        type.field("label", &RecordingComponent::label_);
    }

protected:
    void awake() override { record(Callback::Awake); }
    void onEnable() override { record(Callback::OnEnable); }
    void start() override { record(Callback::Start); }
    void fixedUpdate() override { record(Callback::FixedUpdate); }
    void update() override { record(Callback::Update); }
    void lateUpdate() override { record(Callback::LateUpdate); }
    void onDisable() override { record(Callback::OnDisable); }
    void onDestroy() override { record(Callback::OnDestroy); }

private:
    void write(std::string_view what) {
        if (log_) log_->push_back(label() + ":" + std::string(what));
    }
    void record(Callback callback) {
        const auto i = static_cast<std::size_t>(callback);
        ++counts_[i];
        write(callbackName(callback));
        if (actions_[i]) {
            const Action action = actions_[i]; // the action may replace itself
            action(*this);
        }
    }

    CallLog* log_ = nullptr;
    std::string label_;
    std::array<int, CallbackCount> counts_{};
    std::array<Action, CallbackCount> actions_{};
};

/// An engine system that writes "label:fixedStep" and "label:draw".
class RecordingSystem : public engine::EngineSystem {
public:
    using Action = std::function<void()>;

    explicit RecordingSystem(CallLog& log, std::string label = "system")
        : log_(&log), label_(std::move(label)) {}

    void fixedStep(float dt) override {
        ++fixedSteps;
        lastFixedDt = dt;
        log_->push_back(label_ + ":fixedStep");
        if (onFixedStep) onFixedStep();
    }
    void draw() override {
        ++draws;
        log_->push_back(label_ + ":draw");
        if (onDraw) onDraw();
    }

    int fixedSteps = 0;
    int draws = 0;
    float lastFixedDt = 0.0f;
    Action onFixedStep;
    Action onDraw;

private:
    CallLog* log_;
    std::string label_;
};

/// The entries of `log` written by `label` ("label:..."), without the label.
inline CallLog entriesOf(const CallLog& log, std::string_view label) {
    CallLog out;
    for (const std::string& e : log)
        if (e.size() > label.size() && e.compare(0, label.size(), label) == 0 && e[label.size()] == ':')
            out.push_back(e.substr(label.size() + 1));
    return out;
}

/// The entries of `log` for one callback or message name ("...:name"), with their labels.
inline CallLog entriesNamed(const CallLog& log, std::string_view name) {
    CallLog out;
    for (const std::string& e : log) {
        const std::size_t colon = e.find(':');
        if (colon != std::string::npos && std::string_view(e).substr(colon + 1) == name) out.push_back(e);
    }
    return out;
}

} // namespace test_support
