// Animation controllers: parsing and validation of the JSON format, and the
// runtime Animator (parameters, transitions, events, state behaviours).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/animator.h"
#include "platform/animation/animator_data.h"
#include "support/temp_dir.h"
#include "platform/core/data_json.h"

namespace cs {
namespace {

json parameters(const Animator& a) {
  json out;
  a.writeParameters(slot(out));
  return out;
}

std::shared_ptr<const AnimatorData> controller(const char* text) {
  std::string error;
  auto data = parseAnimatorData(view(nlohmann::json::parse(text)), "hero.json", error);
  EXPECT_TRUE(data) << error;
  if (!data) return nullptr;
  return std::make_shared<const AnimatorData>(std::move(*data));
}

// Records every event as "Component.Operation".
struct EventLog {
  std::vector<std::string> calls;
  void attach(Animator& animator) {
    animator.onEvent = [this](const AnimationEvent& e) { calls.push_back(e.component + "." + e.operation); };
  }
};

struct ParseErrorCase {
  const char* what;
  const char* json;
  const char* error;
};

// Every broken file is refused with one line naming the file and the item at fault.
TEST(AnimatorData, RejectsBrokenFilesNamingFileAndItem) {
  const ParseErrorCase cases[] = {
      {"missing states", R"({"parameters": {}})", "hero.json: missing field 'states'"},
      {"empty states", R"({"states": []})", "hero.json: field 'states' must be a non-empty array"},
      {"root not an object", R"([1, 2])", "hero.json: the controller must be a JSON object"},
      {"bad parameter type", R"({"parameters": {"speed": "float"}, "states": [{"name": "idle", "length": 1}]})",
       "hero.json: parameter 'speed': type must be \"bool\" or \"trigger\""},
      {"bad length type", R"({"states": [{"name": "idle", "length": "long"}]})",
       "hero.json: state 'idle': field 'length' must be a number"},
      {"bad loop type", R"({"states": [{"name": "idle", "length": 1, "loop": 1}]})",
       "hero.json: state 'idle': field 'loop' must be true or false"},
      {"state without name", R"({"states": [{"name": "idle", "length": 1}, {"length": 1}]})",
       "hero.json: state 1: missing field 'name'"},
      {"duplicate state", R"({"states": [{"name": "idle", "length": 1}, {"name": "idle", "length": 2}]})",
       "hero.json: state 'idle': a state of that name already exists"},
      {"misspelt field", R"({"states": [{"name": "a", "length": 1}, {"name": "b", "length": 1}],
          "transitions": [{"from": "a", "to": "b", "exittime": 1}]})",
       "hero.json: transition 0: unknown field 'exittime'"},
      {"unknown parameter in condition", R"({"parameters": {"walking": "bool"},
          "states": [{"name": "idle", "length": 1}, {"name": "hurt", "length": 1}],
          "transitions": [{"from": "idle", "to": "hurt", "when": [{"param": "walking", "is": true}]},
                          {"from": "any", "to": "hurt", "when": [{"param": "damaged", "is": true}]}]})",
       "hero.json: transition 1 condition 0: unknown parameter 'damaged'"},
      {"transition to unknown state", R"({"states": [{"name": "idle", "length": 1}],
          "transitions": [{"from": "idle", "to": "run", "exitTime": 1}]})",
       "hero.json: transition 0: unknown state 'run' in field 'to'"},
      {"transition from unknown state", R"({"states": [{"name": "idle", "length": 1}],
          "transitions": [{"from": "walk", "to": "idle", "exitTime": 1}]})",
       "hero.json: transition 0: unknown state 'walk' in field 'from'"},
      {"bool condition without is", R"({"parameters": {"walking": "bool"}, "states": [{"name": "idle", "length": 1}],
          "transitions": [{"from": "idle", "to": "idle", "when": [{"param": "walking"}]}]})",
       "hero.json: transition 0 condition 0: missing field 'is' for bool 'walking'"},
      {"trigger condition with is", R"({"parameters": {"BossAttack": "trigger"},
          "states": [{"name": "idle", "length": 1}],
          "transitions": [{"from": "idle", "to": "idle", "when": [{"param": "BossAttack", "is": false}]}]})",
       "hero.json: transition 0 condition 0: trigger 'BossAttack' takes no 'is'; it holds while set"},
      {"unconditional any", R"({"states": [{"name": "idle", "length": 1}], "transitions": [{"from": "any", "to": "idle"}]})",
       "hero.json: transition 0: a transition from 'any' needs conditions, or it would fire from every state"},
      {"call without operation", R"({"states": [{"name": "idle", "length": 1, "events": [{"time": 0, "call": "Hero"}]}]})",
       "hero.json: state 'idle' event 0: field 'call' must look like \"Component.Operation\""},
      {"event past the end", R"({"states": [{"name": "idle", "length": 1, "events": [{"time": 2, "call": "A.b"}]}]})",
       "hero.json: state 'idle' event 0: field 'time' must lie between 0 and the state's 'length'"},
      {"sprite without frames", R"({"states": [{"name": "idle", "length": 1, "sprite": {"sheet": "hero", "fps": 6}}]})",
       "hero.json: state 'idle' sprite: field 'frames' must be a non-empty array of frame names"},
      {"unknown entry", R"({"entry": "run", "states": [{"name": "idle", "length": 1}]})",
       "hero.json: entry: unknown state 'run'"},
      {"default of unknown parameter", R"({"defaults": {"walking": true}, "states": [{"name": "idle", "length": 1}]})",
       "hero.json: defaults: unknown parameter 'walking'"},
  };
  for (const ParseErrorCase& c : cases) {
    std::string error;
    const auto data = parseAnimatorData(view(nlohmann::json::parse(c.json)), "hero.json", error);
    EXPECT_FALSE(data) << c.what;
    EXPECT_EQ(error, c.error) << c.what;
  }
}

// The loader reports unreadable files and JSON syntax errors like data errors, and keeps the path.
TEST(AnimatorData, LoadsFromFileAndReportsIoAndSyntaxErrors) {
  const test::TempDir temp;
  const auto& dir = temp.path();
  const auto good = dir / "hero.json";
  const auto broken = dir / "broken.json";
  std::ofstream(good) << R"({"parameters": {"walking": "bool", "BossAttack": "trigger"},
      "defaults": {"walking": true}, "entry": "walk",
      "states": [{"name": "idle", "length": 1, "loop": true,
                  "sprite": {"sheet": "hero", "frames": ["idle_0", "idle_1"], "fps": 6},
                  "events": [{"time": 0.5, "call": "B.late"}, {"time": 0.2, "call": "PlayerDeathScript.OnDamaged", "arg": 3}],
                  "behaviours": ["Boss1IdleScript"]},
                 {"name": "walk", "length": 0.5}],
      "transitions": [{"from": "walk", "to": "idle", "when": [{"param": "walking", "is": false}]},
                      {"from": "any", "to": "walk", "when": [{"param": "BossAttack"}]}]})";
  std::ofstream(broken) << R"({"states": [)";

  std::string error;
  const auto data = loadAnimatorData(good, error);
  ASSERT_TRUE(data) << error;
  EXPECT_EQ(data->fileName, good.string());
  ASSERT_EQ(data->parameters.size(), 2u);
  EXPECT_EQ(data->states[data->entry].name, "walk");
  const StateData& idle = data->states[0];
  ASSERT_EQ(idle.events.size(), 2u);
  EXPECT_FLOAT_EQ(idle.events[0].time, 0.2f);  // sorted by time
  EXPECT_EQ(idle.events[0].event.component, "PlayerDeathScript");
  EXPECT_EQ(idle.events[0].event.operation, "OnDamaged");
  EXPECT_EQ(jsonOf(idle.events[0].event.arg), 3);
  EXPECT_TRUE(idle.events[1].event.arg.isNull());
  ASSERT_TRUE(idle.sprite);
  EXPECT_EQ(idle.sprite->frames.size(), 2u);
  EXPECT_EQ(idle.behaviours, std::vector<std::string>{"Boss1IdleScript"});
  EXPECT_EQ(data->anyTransitions, std::vector<std::size_t>{1});
  EXPECT_EQ(data->states[1].transitions, std::vector<std::size_t>{0});

  EXPECT_FALSE(loadAnimatorData(broken, error));
  EXPECT_EQ(error.rfind(broken.string() + ": is not valid JSON", 0), 0u) << error;
  EXPECT_FALSE(loadAnimatorData(dir / "missing.json", error));
  EXPECT_EQ(error, (dir / "missing.json").string() + ": does not exist");
}

constexpr const char* kWalker = R"({
  "parameters": {"walking": "bool"}, "entry": "idle",
  "states": [{"name": "idle", "length": 1, "loop": true}, {"name": "walk", "length": 1, "loop": true}],
  "transitions": [{"from": "idle", "to": "walk", "when": [{"param": "walking", "is": true}]},
                  {"from": "walk", "to": "idle", "when": [{"param": "walking", "is": false}]}]})";

// A bool moves the state both ways, and only when the update runs.
TEST(Animator, BoolTransitionsGoBothWays) {
  Animator animator(controller(kWalker));
  animator.update(0.1f);
  EXPECT_EQ(animator.currentState(), "idle");
  animator.setBool("walking", true);
  EXPECT_EQ(animator.currentState(), "idle");
  animator.update(0.1f);
  EXPECT_EQ(animator.currentState(), "walk");
  EXPECT_FLOAT_EQ(animator.stateTime(), 0.0f);
  animator.update(0.1f);
  EXPECT_EQ(animator.currentState(), "walk");
  animator.setBool("walking", false);
  animator.update(0.1f);
  EXPECT_EQ(animator.currentState(), "idle");
  EXPECT_EQ(parameters(animator), nlohmann::json({{"walking", false}}));
}

// Firing a transition consumes its trigger, so it cannot also fire the next one in the chain.
TEST(Animator, TriggerIsConsumedByTheTransitionThatUsesIt) {
  Animator animator(controller(R"({
    "parameters": {"BossAttack": "trigger", "angry": "bool"}, "defaults": {"angry": true},
    "states": [{"name": "idle", "length": 1}, {"name": "attack", "length": 1}, {"name": "special", "length": 1}],
    "transitions": [{"from": "idle", "to": "attack", "when": [{"param": "BossAttack"}]},
                    {"from": "attack", "to": "special", "when": [{"param": "BossAttack"}, {"param": "angry", "is": true}]}]})"));
  animator.setTrigger("BossAttack");
  EXPECT_TRUE(animator.getTrigger("BossAttack"));
  animator.update(0.1f);
  EXPECT_EQ(animator.currentState(), "attack");
  EXPECT_FALSE(animator.getTrigger("BossAttack"));
  EXPECT_EQ(parameters(animator), nlohmann::json({{"BossAttack", false}, {"angry", true}}));
  animator.setTrigger("BossAttack");
  animator.update(0.1f);
  EXPECT_EQ(animator.currentState(), "special");
}

// "any" transitions win over the state's own, in file order, but never re-enter the current state.
TEST(Animator, AnyTransitionsComeFirstAndNeverReenter) {
  Animator animator(controller(R"({
    "parameters": {"damaged": "bool", "dead": "bool"},
    "states": [{"name": "idle", "length": 1, "loop": true}, {"name": "walk", "length": 1},
               {"name": "hurt", "length": 1}, {"name": "death", "length": 1}],
    "transitions": [{"from": "idle", "to": "walk", "when": [{"param": "damaged", "is": true}]},
                    {"from": "any", "to": "hurt", "when": [{"param": "damaged", "is": true}]},
                    {"from": "any", "to": "death", "when": [{"param": "dead", "is": true}]}]})"));
  animator.setBool("damaged", true);
  animator.update(0.1f);
  EXPECT_EQ(animator.currentState(), "hurt");
  animator.update(0.25f);
  EXPECT_EQ(animator.currentState(), "hurt");
  EXPECT_FLOAT_EQ(animator.stateTime(), 0.25f);  // not re-entered
  animator.setBool("damaged", false);
  animator.setBool("dead", true);
  animator.update(0.1f);
  EXPECT_EQ(animator.currentState(), "death");  // other "any" transitions still leave it
}

// An exit time holds a transition back until the state has run that fraction of its length,
// measured from entry even when the state loops.
TEST(Animator, ExitTimeWaitsForTheStateToRun) {
  Animator animator(controller(R"({
    "parameters": {"go": "bool"},
    "states": [{"name": "attack", "length": 1}, {"name": "idle", "length": 0.5, "loop": true},
               {"name": "walk", "length": 1}],
    "transitions": [{"from": "attack", "to": "idle", "exitTime": 1.0},
                    {"from": "idle", "to": "walk", "exitTime": 1.5, "when": [{"param": "go", "is": true}]}]})"));
  animator.update(0.5f);
  animator.update(0.25f);
  EXPECT_EQ(animator.currentState(), "attack");
  animator.update(0.25f);
  EXPECT_EQ(animator.currentState(), "idle");
  animator.setBool("go", true);
  animator.update(0.5f);
  EXPECT_EQ(animator.currentState(), "idle");  // 0.5 s of the 0.75 s needed
  animator.update(0.25f);
  EXPECT_EQ(animator.currentState(), "walk");
}

// An animator skips its transitions while nothing they read has changed and
// no exit time is due. It must still see a condition that came true long
// after the exit time passed, a parameter set by an event of the same
// update, the exit time of a waiting transition to the frame, and a value
// set and put back between two updates must change nothing.
TEST(Animator, TransitionsLeftUncheckedWhileQuietFireWhenDue) {
  Animator animator(controller(R"({
    "parameters": {"go": "bool", "hurry": "bool"},
    "states": [{"name": "idle", "length": 1, "loop": true},
               {"name": "walk", "length": 1, "events": [{"time": 0.25, "call": "Hero.hurry"}]},
               {"name": "run", "length": 1}, {"name": "rest", "length": 1}],
    "transitions": [{"from": "idle", "to": "walk", "exitTime": 1.0, "when": [{"param": "go", "is": true}]},
                    {"from": "walk", "to": "run", "when": [{"param": "hurry", "is": true}]},
                    {"from": "run", "to": "rest", "exitTime": 0.75}]})"));
  animator.onEvent = [&](const AnimationEvent& e) {
    if (e.operation == "hurry") animator.setBool("hurry", true);
  };
  for (int i = 0; i < 12; ++i) animator.update(0.25f);  // 3 s idle, "go" false all along
  animator.setBool("go", true);
  animator.setBool("go", false);
  animator.update(0.25f);
  EXPECT_EQ(animator.currentState(), "idle");
  animator.setBool("go", true);
  animator.update(0.0f);
  EXPECT_EQ(animator.currentState(), "walk");
  animator.update(0.25f);  // the event sets "hurry": on to "run" in the same update
  EXPECT_EQ(animator.currentState(), "run");
  animator.update(0.5f);
  EXPECT_EQ(animator.currentState(), "run");
  animator.update(0.25f);  // 0.75 s: the exit time is reached exactly
  EXPECT_EQ(animator.currentState(), "rest");
}

// An instant chain settles in one update; an instant cycle stops at the limit instead of hanging.
TEST(Animator, InstantChainsSettleWithinOneUpdate) {
  Animator chain(controller(R"({
    "states": [{"name": "a", "length": 0}, {"name": "b", "length": 0}, {"name": "c", "length": 1}],
    "transitions": [{"from": "a", "to": "b"}, {"from": "b", "to": "c", "exitTime": 0}]})"));
  chain.update(0.1f);
  EXPECT_EQ(chain.currentState(), "c");

  Animator cycle(controller(R"({
    "states": [{"name": "a", "length": 1}, {"name": "b", "length": 1}],
    "transitions": [{"from": "a", "to": "b"}, {"from": "b", "to": "a"}]})"));
  static_assert(Animator::kMaxTransitionsPerUpdate % 2 == 0);
  cycle.update(0.1f);
  EXPECT_EQ(cycle.currentState(), "a");
}

// Events fire once per crossing, in time order, with an event at 0 on the first update after entry.
TEST(Animator, EventsFireOncePerCrossingInTimeOrder) {
  Animator animator(controller(R"({
    "states": [{"name": "jump", "length": 1, "events": [
      {"time": 1.0, "call": "Hero.land"}, {"time": 0, "call": "Hero.start"}, {"time": 0.5, "call": "Hero.apex.high"}]}]})"));
  EventLog log;
  log.attach(animator);
  animator.update(0.25f);
  EXPECT_EQ(log.calls, std::vector<std::string>{"Hero.start"});
  animator.update(0.25f);
  animator.update(0.25f);
  EXPECT_EQ(log.calls, (std::vector<std::string>{"Hero.start", "Hero.apex.high"}));
  animator.update(0.5f);
  animator.update(0.5f);
  EXPECT_EQ(log.calls, (std::vector<std::string>{"Hero.start", "Hero.apex.high", "Hero.land"}));
  EXPECT_FLOAT_EQ(animator.stateTime(), 1.0f);

  Animator whole(controller(R"({
    "states": [{"name": "jump", "length": 1, "events": [
      {"time": 1.0, "call": "Hero.land"}, {"time": 0, "call": "Hero.start"}, {"time": 0.5, "call": "Hero.apex"}]}]})"));
  EventLog all;
  all.attach(whole);
  whole.update(5.0f);
  EXPECT_EQ(all.calls, (std::vector<std::string>{"Hero.start", "Hero.apex", "Hero.land"}));
}

// A looping state fires its events again on every loop, including one big step over several loops.
TEST(Animator, LoopingStateFiresEventsEachLoop) {
  Animator animator(controller(R"({
    "states": [{"name": "run", "length": 1, "loop": true,
                "events": [{"time": 0, "call": "Feet.left"}, {"time": 0.5, "call": "Feet.right", "arg": "x"}]}]})"));
  EventLog log;
  log.attach(animator);
  for (int i = 0; i < 8; ++i) animator.update(0.25f);
  EXPECT_EQ(log.calls, (std::vector<std::string>{"Feet.left", "Feet.right", "Feet.left", "Feet.right", "Feet.left"}));
  EXPECT_FLOAT_EQ(animator.stateTime(), 0.0f);
  log.calls.clear();
  animator.update(2.75f);
  EXPECT_EQ(log.calls,
            (std::vector<std::string>{"Feet.right", "Feet.left", "Feet.right", "Feet.left", "Feet.right"}));
  EXPECT_FLOAT_EQ(animator.stateTime(), 0.75f);
}

// Records calls and clears the boss's queued attack when its attack state ends.
class AttackBehaviour : public StateBehaviour {
 public:
  explicit AttackBehaviour(std::vector<std::string>& log) : log_(log) {}
  void onStateEnter(Animator& animator) override { log_.push_back("enter " + animator.currentState()); }
  void onStateExit(Animator& animator) override {
    log_.push_back("exit " + animator.currentState());
    animator.resetTrigger("BossAttack");
  }

 private:
  std::vector<std::string>& log_;
};

// A behaviour hears the state being left before the next one is entered, and can reset a trigger.
TEST(Animator, StateExitReachesBehaviourWhichCanResetATrigger) {
  std::vector<std::string> log;
  const StateBehaviourFactory factory = [&log](std::string_view name) -> std::unique_ptr<StateBehaviour> {
    if (name == "Boss1AttackScript") return std::make_unique<AttackBehaviour>(log);
    return nullptr;
  };
  std::string error;
  Animator animator(controller(R"({
    "parameters": {"BossAttack": "trigger"},
    "states": [{"name": "idle", "length": 1, "loop": true},
               {"name": "attack", "length": 1, "behaviours": ["Boss1AttackScript"]}],
    "transitions": [{"from": "idle", "to": "attack", "when": [{"param": "BossAttack"}]},
                    {"from": "attack", "to": "idle", "exitTime": 1}]})"),
                    factory, &error);
  EXPECT_EQ(error, "");
  animator.setTrigger("BossAttack");
  animator.update(0.1f);
  EXPECT_EQ(animator.currentState(), "attack");
  animator.setTrigger("BossAttack");  // queued again mid-attack
  animator.update(1.0f);
  EXPECT_EQ(animator.currentState(), "idle");
  EXPECT_EQ(log, (std::vector<std::string>{"enter attack", "exit attack"}));
  EXPECT_FALSE(animator.getTrigger("BossAttack"));
  animator.update(0.1f);
  EXPECT_EQ(animator.currentState(), "idle");
}

// A behaviour name the factory does not know is reported, not fatal.
TEST(Animator, UnknownBehaviourIsReported) {
  std::string error;
  Animator animator(controller(R"({"states": [{"name": "idle", "length": 1, "behaviours": ["Nope"]}]})"),
                    [](std::string_view) { return std::unique_ptr<StateBehaviour>(); }, &error);
  EXPECT_EQ(error, "hero.json: state 'idle': unknown behaviour 'Nope'");
  animator.update(0.1f);
  EXPECT_EQ(animator.currentState(), "idle");
}

// Game code naming a parameter wrongly gets one warning per name and no effect.
TEST(Animator, UnknownOrMistypedParametersWarnOncePerName) {
  Animator animator(controller(kWalker));
  std::vector<std::string> warnings;
  animator.onWarning = [&warnings](const std::string& w) { warnings.push_back(w); };
  animator.setBool("runing", true);
  animator.setBool("runing", true);
  animator.setTrigger("walking");
  animator.resetTrigger("walking");
  EXPECT_FALSE(animator.getBool("runing"));
  EXPECT_FALSE(animator.hasParameter("runing"));
  EXPECT_TRUE(animator.hasParameter("walking"));
  EXPECT_FALSE(animator.getBool("walking"));
  EXPECT_EQ(warnings, (std::vector<std::string>{"hero.json: no animator parameter 'runing'",
                                                "hero.json: animator parameter 'walking' is a bool, not a trigger"}));
}

// A parameter looked up once reads and writes the same value as its name,
// and one of another animator's data falls back to its name; an unknown
// name looks up as nothing and warns once, as the calls by name do.
TEST(Animator, ParameterLookedUpOnceActsAsItsName) {
  Animator animator(controller(kWalker));
  std::vector<std::string> warnings;
  animator.onWarning = [&warnings](const std::string& w) { warnings.push_back(w); };
  const AnimatorParam walking = animator.findBool("walking");
  ASSERT_TRUE(walking.valid());
  animator.setBool(walking, true);
  EXPECT_TRUE(animator.getBool("walking"));
  animator.setBool("walking", false);
  EXPECT_FALSE(animator.getBool(walking));

  Animator other(controller(kWalker));
  other.setBool(walking, true);  // looked up in the first animator's data
  EXPECT_TRUE(other.getBool("walking"));
  EXPECT_FALSE(animator.getBool(walking));

  const AnimatorParam missing = animator.findBool("runing");
  EXPECT_FALSE(missing.valid());
  animator.setBool(missing, true);
  EXPECT_FALSE(animator.getBool(missing));
  EXPECT_EQ(warnings, (std::vector<std::string>{"hero.json: no animator parameter 'runing'"}));
}

// The sprite frame follows state time: cycling when looping, holding the last frame otherwise.
TEST(Animator, CurrentFrameFollowsStateTime) {
  Animator animator(controller(R"({
    "parameters": {"dead": "bool"},
    "states": [{"name": "idle", "length": 1, "loop": true, "sprite": {"sheet": "hero", "frames": ["i0", "i1"], "fps": 4}},
               {"name": "death", "length": 2, "sprite": {"sheet": "hero", "frames": ["d0", "d1"], "fps": 2}},
               {"name": "blank", "length": 1}],
    "transitions": [{"from": "idle", "to": "death", "when": [{"param": "dead", "is": true}]},
                    {"from": "death", "to": "blank", "exitTime": 2}]})"));
  const char* loopFrames[] = {"i0", "i1", "i0", "i1", "i0"};
  for (const char* expected : loopFrames) {
    ASSERT_TRUE(animator.currentFrame());
    EXPECT_EQ(*animator.currentFrame(), expected) << animator.stateTime();
    animator.update(0.25f);
  }
  animator.setBool("dead", true);
  animator.update(0.1f);
  EXPECT_EQ(*animator.currentFrame(), "d0");
  animator.update(1.5f);
  EXPECT_EQ(*animator.currentFrame(), "d1");
  animator.update(2.0f);
  EXPECT_EQ(*animator.currentFrame(), "d1");  // held at the end
  animator.update(2.0f);
  EXPECT_EQ(animator.currentState(), "blank");
  EXPECT_EQ(animator.currentFrame(), nullptr);
}

}  // namespace
}  // namespace cs
