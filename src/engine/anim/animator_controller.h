#pragma once
// An animator controller: the parameters, states and transitions an animator plays, read from
// an XML asset (e.g. "anim/hero"). There are no skeletons: a state is a clip length, a speed
// and a loop flag; its animation events and state behaviours fire on that timing.
//   <animator_controller default="idle">
//     <parameter name="speed" type="float" default="0"/>      types: float, int, bool, trigger
//     <state name="idle" length="1.2" speed="1" loop="true" speed_parameter="move_speed">
//       <event time="0.4" name="input_event" argument="hit"/>  time in clip seconds
//       <behaviour type="some_behaviour" field="value"/>       editor fields of a state behaviour
//       <transition to="run" exit_time="0.9">                  exit_time (normalized) is optional
//         <condition parameter="speed" mode="greater" value="0.1"/>
//       </transition>                                           modes: if, if_not, greater, less,
//     </state>                                                  equals, not_equal
//     <any_state> <transition to="die"> ... </transition> </any_state>
//   </animator_controller>
// A transition fires when all its conditions hold (and its exit time has passed); triggers it
// reads are consumed. Any-state transitions are tested first, never into the current state.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

class asset_db;

enum class parameter_type { float_value, int_value, bool_value, trigger };
enum class condition_mode { if_true, if_not, greater, less, equals, not_equal };

struct animator_parameter {
    std::string name;
    parameter_type type = parameter_type::float_value;
    float default_value = 0.0f;  // bools and triggers: 0 or 1
};

struct transition_condition {
    int parameter = 0;  // index into the controller's parameters
    condition_mode mode = condition_mode::if_true;
    float value = 0.0f;
};

struct state_transition {
    int target = 0;  // index into the controller's states
    bool has_exit_time = false;
    float exit_time = 0.0f;  // normalized time of the source state
    std::vector<transition_condition> conditions;
};

struct animation_event {
    float time = 0.0f;  // seconds into the clip
    std::string name;
    std::string argument;
};

struct behaviour_desc {
    std::string type;
    std::vector<std::pair<std::string, std::string>> fields;  // name, text
};

struct animator_state {
    std::string name;
    float length = 1.0f;  // clip seconds
    float speed = 1.0f;
    bool loop = false;
    int speed_parameter = -1;             // float parameter multiplying the speed, or -1
    std::vector<animation_event> events;  // by time
    std::vector<behaviour_desc> behaviours;
    std::vector<state_transition> transitions;
};

struct animator_controller {
    std::string source;                          // the asset path it was read from
    std::vector<animator_parameter> parameters;  // append with add_parameter, which indexes names
    std::vector<animator_state> states;
    std::vector<state_transition> any_state_transitions;
    int default_state = 0;

    // Appends a parameter and indexes its name (animators set parameters by name every frame).
    void add_parameter(animator_parameter p);
    int find_parameter(std::string_view name) const;
    int find_state(std::string_view name) const;

private:
    struct name_hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, int, name_hash, std::equal_to<>> m_parameter_index;
};

struct controller_load_result {
    std::shared_ptr<const animator_controller> controller;
    std::string error;  // "file:line: reason" when the text is bad
    bool ok() const { return controller != nullptr; }
};

// Parses controller XML; source_name names the file in errors.
controller_load_result parse_animator_controller(std::string_view xml_text, std::string_view source_name);

// Controllers read once per world and shared by every animator that names them.
class animator_controller_library {
public:
    // The controller at an asset path; null (the error logged once, naming the file) when
    // the asset is missing or malformed.
    std::shared_ptr<const animator_controller> get(asset_db& assets, std::string_view path);

private:
    std::vector<std::pair<std::string, std::shared_ptr<const animator_controller>>> m_loaded;
};

}  // namespace engine
