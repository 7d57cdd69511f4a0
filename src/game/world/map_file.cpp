/*
 * Reads a map file and the files its cells name into one map_file, stopping at the first problem.
 * read_map_file() drives it: a map_reader parses each XML file and checks its attributes,
 * read_sub_scene() and read_unit_file() fill tables keyed by file name, and read_scripts()
 * collects events, rounds and time events. Helpers report a problem by throwing map_error, which
 * read_map_file() alone catches, so a caller gets a complete map or null. The parsed documents
 * travel with the result because it keeps nodes that point into them.
 */
#include "game/world/map_file.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <set>

#include "engine/assets/asset_db.h"
#include "engine/assets/xml_text.h"

namespace game {

namespace {

// Thrown inside the reader only; read_map_file turns it into its error.
struct map_error {
    std::string what;
};

// One parsed file of a map, and the checked reading of its attributes.
class map_reader {
public:
    // Either yields a reader with a valid root or throws, so the other methods need not test
    // m_root. The text is kept beside the document because place_of() needs it to locate a node in
    // an error.
    map_reader(engine::asset_db& assets, map_file& out, const std::string& file_name, const char* root_name)
        : m_file("map/" + file_name) {
        std::optional<std::string> text = assets.read_text(m_file);
        if (!text) throw map_error{m_file + ": no such file"};
        m_text = std::move(*text);
        auto doc = std::make_shared<pugi::xml_document>();
        std::string error;
        if (!engine::parse_xml(*doc, m_text, m_file, error)) throw map_error{error};
        m_root = doc->child(root_name);
        if (!m_root) throw map_error{m_file + ": no <" + root_name + "> root"};
        // An xml_node is just a pointer into its document. Handing the document to the map_file
        // keeps stored nodes, such as m_interacts, valid after this reader is gone; without it
        // they would dangle.
        out.m_documents.push_back(std::move(doc));
    }

    const pugi::xml_node& root() const { return m_root; }
    const std::string& file() const { return m_file; }
    const std::string& text() const { return m_text; }

    [[noreturn]] void fail(const pugi::xml_node& node, const std::string& why) const {
        throw map_error{engine::place_of(m_file, m_text, node) + why};
    }

    // Tells a missing attribute from an empty one: missing fails, while name="" returns an empty
    // string. Attributes that may be absent are therefore read straight from the node instead.
    std::string text(const pugi::xml_node& node, const char* name) const {
        const pugi::xml_attribute a = node.attribute(name);
        if (!a) fail(node, std::string("<") + node.name() + "> lacks " + name);
        return a.value();
    }
    // A name that becomes part of a saved name, where '|' separates names.
    std::string name(const pugi::xml_node& node, const char* attribute) const {
        std::string value = text(node, attribute);
        if (value.find('|') != std::string::npos) fail(node, std::string(attribute) + " \"" + value + "\" holds '|'");
        return value;
    }
    std::int32_t integer(const pugi::xml_node& node, const char* name) const {
        const std::string value = text(node, name);
        std::int32_t out = 0;
        // from_chars skips no spaces and takes no plus sign, and the test of `end` demands that
        // the whole text is used. So "12" passes, while "12a", " 12", "+12", an empty text and a
        // value beyond 32 bits all fail.
        const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), out);
        if (ec != std::errc{} || end != value.data() + value.size() || value.empty())
            fail(node, std::string(name) + " \"" + value + "\" is not a whole number");
        return out;
    }
    std::int32_t size(const pugi::xml_node& node, const char* name) const {
        const std::int32_t value = integer(node, name);
        if (value < 0 || value > max_map_size)
            fail(node, std::string(name) + " " + std::to_string(value) + " is outside 0-" + std::to_string(max_map_size));
        return value;
    }
    float number(const pugi::xml_node& node, const char* name) const {
        const std::string value = text(node, name);
        float out = 0.0f;
        const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), out);
        // from_chars also accepts "inf" and "nan", so the isfinite test is what keeps them out of
        // positions and times.
        if (ec != std::errc{} || end != value.data() + value.size() || value.empty() || !std::isfinite(out))
            fail(node, std::string(name) + " \"" + value + "\" is not a finite number");
        return out;
    }
    bool flag(const pugi::xml_node& node, const char* name) const {
        std::string value = text(node, name);
        // Lets "True" and "TRUE" through as well. The cast to unsigned char is needed because
        // tolower is undefined for negative char values.
        for (char& c : value) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (value != "true" && value != "false") fail(node, std::string(name) + " \"" + value + "\" is not true or false");
        return value == "true";
    }
    glm::vec3 vector(const pugi::xml_node& node, const char* name) const {
        const std::string value = text(node, name);
        glm::vec3 out;
        if (!parse_vector(value, out)) fail(node, std::string(name) + " \"" + value + "\" is not three finite numbers");
        return out;
    }
    map_placement placement(const pugi::xml_node& node) const {
        return {vector(node, "pos"), vector(node, "rot"), vector(node, "scale")};
    }
    // A '|' list; empty parts are skipped.
    static std::vector<std::string> list(const pugi::xml_node& node, const char* name) {
        // "a||b|" gives a and b. A missing attribute reads as an empty text and so gives an empty
        // list, not an error.
        std::vector<std::string> out;
        std::string_view rest = node.attribute(name).value();
        while (!rest.empty()) {
            const std::size_t bar = rest.find('|');
            const std::string_view part = rest.substr(0, bar);
            if (!part.empty()) out.emplace_back(part);
            rest = bar == std::string_view::npos ? std::string_view{} : rest.substr(bar + 1);
        }
        return out;
    }

private:
    std::string m_file;
    std::string m_text;
    pugi::xml_node m_root;
};

// Needs four bytes from `at` on; the caller checks the length. Shifting in the highest byte first
// gives the same value on any host byte order: 11 27 00 00 in hex becomes 0x2711, which is 10001.
// The work is done unsigned, and memcpy then carries the bits over to the signed result.
std::int32_t read_le32(std::string_view bytes, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    std::int32_t out;
    std::memcpy(&out, &v, sizeof out);
    return out;
}

void read_scene_grid(engine::asset_db& assets, map_sub_scene& scene, const map_reader& from) {
    const std::string path = "map/" + scene.m_tile;
    const std::optional<engine::asset> grid = assets.load(path);
    // Problems of the grid are reported at the root of the sub-scene file, since that is where
    // `tile` names it and a binary file has no line to point to.
    if (!grid) from.fail(from.root(), "grid file " + path + " does not exist");
    std::string error;
    if (!read_grid_header(grid->bytes, scene.m_tile_width, scene.m_tile_height, error))
        from.fail(from.root(), "grid file " + path + " " + error);
}

void read_sub_scene(engine::asset_db& assets, map_file& out, const std::string& file_name) {
    // Several cells may name the same file; it is parsed once and they share the entry. The entry
    // is added at the end, when the file has been read whole.
    if (out.m_sub_scenes.count(file_name)) return;
    const map_reader r(assets, out, file_name, "scene");
    map_sub_scene scene;
    scene.m_file = file_name;
    scene.m_tile = r.text(r.root(), "tile");
    read_scene_grid(assets, scene, r);
    // Declared outside both loops, so a name must be unique across all <objects> blocks of the
    // file, not just within one.
    std::set<std::string> names;
    for (const pugi::xml_node objects : r.root().children("objects"))
        for (const pugi::xml_node node : objects.children("object")) {
            map_object object;
            // Assigns the base part alone, which leaves the name, template and interact fields of
            // the object to the lines below.
            static_cast<map_placement&>(object) = r.placement(node);
            object.m_name = r.name(node, "name");
            object.m_res = r.text(node, "res");
            if (!assets.exists(object.m_res)) r.fail(node, "template " + object.m_res + " does not exist");
            if (!names.insert(object.m_name).second) r.fail(node, "a second object named " + object.m_name);
            for (const pugi::xml_node interact : node.children("interact")) object.m_interacts.push_back(interact);
            scene.m_objects.push_back(std::move(object));
        }
    out.m_sub_scenes.emplace(file_name, std::move(scene));
}

void read_unit_file(engine::asset_db& assets, map_file& out, const std::string& file_name) {
    if (out.m_unit_files.count(file_name)) return;
    const map_reader r(assets, out, file_name, "scene");
    map_unit_file file;
    file.m_file = file_name;
    std::set<std::string> names;
    for (const pugi::xml_node units : r.root().children("units"))
        for (const pugi::xml_node node : units.children("unit")) {
            map_unit u;
            static_cast<map_placement&>(u) = r.placement(node);
            u.m_name = r.name(node, "name");
            u.m_id = r.integer(node, "id");
            u.m_camp = r.integer(node, "camp");
            u.m_create = r.flag(node, "create");
            u.m_activate = r.number(node, "activate");
            u.m_random_angle = r.flag(node, "random_angle");
            u.m_create_aciton = r.text(node, "create_aciton");
            u.m_activate_aciton = r.text(node, "activate_aciton");
            // Stays unset when the attribute is absent, so an explicit 0 can be told from no
            // value. When present it must be a whole number like the others.
            if (node.attribute("ai_type")) u.m_ai_type = r.integer(node, "ai_type");
            u.m_guard = map_reader::list(node, "guard");
            u.m_event_on = map_reader::list(node, "event_on");
            u.m_event_off = map_reader::list(node, "event_off");
            if (!names.insert(u.m_name).second) r.fail(node, "a second unit named " + u.m_name);
            file.m_units.push_back(std::move(u));
        }
    // A second pass over the same blocks: `names` is now complete, so a <guards> element may name
    // a leader whose <unit> stands later in the file or in another <units> block. Merged into the
    // first loop, the check would depend on the order of the elements.
    for (const pugi::xml_node units : r.root().children("units")) {
        for (const pugi::xml_node node : units.children("trigger")) {
            map_trigger t;
            static_cast<map_placement&>(t) = r.placement(node);
            t.m_name = r.name(node, "name");
            t.m_type = node.attribute("type").value();
            for (const pugi::xml_node a : node.children("activate")) t.m_activate.push_back(r.text(a, "name"));
            file.m_triggers.push_back(std::move(t));
        }
        for (const pugi::xml_node node : units.children("guards")) {
            map_guards g;
            g.m_leader = r.text(node, "name");
            if (!names.count(g.m_leader)) r.fail(node, "guards leader " + g.m_leader + " is not a unit of this file");
            for (const pugi::xml_node guard : node.children("guard")) g.m_guards.push_back(r.text(guard, "name"));
            file.m_guards.push_back(std::move(g));
        }
    }
    out.m_unit_files.emplace(file_name, std::move(file));
}

// Takes the children in document order, so events, rounds and time events each keep the order of
// the file. Other elements are passed over, among them the <scene> cells that read_map_file()
// handles itself.
void read_scripts(const map_reader& r, map_file& out, const pugi::xml_node& scenes) {
    std::string error;
    for (const pugi::xml_node node : scenes.children()) {
        const std::string_view kind = node.name();
        if (kind == "events") {
            auto event = read_scene_event(node, r.file(), r.text(), error);
            if (!event) throw map_error{error};
            out.m_events.push_back(std::move(event));
        } else if (kind == "rounds") {
            auto rounds = read_rounds(node, r.file(), r.text(), error);
            if (!rounds) throw map_error{error};
            // Appends, because one <rounds> element can yield several rounds and there may be more
            // than one such element.
            out.m_rounds.insert(out.m_rounds.end(), rounds->begin(), rounds->end());
        } else if (kind == "time_ecents") {
            // `once` counts by being present; its value is not read.
            map_time_event event{r.name(node, "name"), static_cast<bool>(node.attribute("once")), nullptr};
            event.m_script = read_time_ecents(node, r.file(), r.text(), error);
            if (!event.m_script) throw map_error{error};
            out.m_time_events.push_back(std::move(event));
        }
    }
}

}  // namespace

// Brackets become spaces and each part is then trimmed of spaces: "(1, 2,3)" splits into "1", "2"
// and "3". `out` is written after all three numbers have passed, so it keeps its old value on
// failure.
bool parse_vector(const std::string& text, glm::vec3& out) {
    std::string plain = text;
    for (char& c : plain)
        if (c == '(' || c == ')') c = ' ';
    float v[3] = {};
    std::size_t start = 0;
    for (int i = 0; i < 3; ++i) {
        // Catches too few parts. In "1,2" the second part ends at the end of the text, position 3,
        // so start becomes 4; substr would throw for a start beyond the size.
        if (start > plain.size()) return false;
        const std::size_t comma = std::min(plain.find(',', start), plain.size());
        std::string part = plain.substr(start, comma - start);
        const std::size_t first = part.find_first_not_of(' ');
        const std::size_t last = part.find_last_not_of(' ');
        if (first == std::string::npos) return false;
        part = part.substr(first, last - first + 1);
        const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), v[i]);
        if (ec != std::errc{} || end != part.data() + part.size() || !std::isfinite(v[i])) return false;
        start = comma + 1;
    }
    out = {v[0], v[1], v[2]};
    return true;
}

bool read_grid_header(std::string_view bytes, std::int32_t& width, std::int32_t& height, std::string& error) {
    // The two layouts cannot be confused for valid files: in the old one the first number is the
    // width, at most 1024, far below the lowest marker. The header then takes 12 bytes with a
    // marker and 8 without.
    const bool marked = bytes.size() >= 4 && read_le32(bytes, 0) >= 10001;
    const std::size_t at = marked ? 4 : 0;
    if (bytes.size() < at + 8) {
        error = "is shorter than its header";
        return false;
    }
    // Read into locals first, so that width and height change together or not at all.
    const std::int32_t w = read_le32(bytes, at);
    const std::int32_t h = read_le32(bytes, at + 4);
    for (const std::int32_t v : {w, h})
        if (v < 0 || v > max_map_size) {
            error = "has a size outside 0-" + std::to_string(max_map_size);
            return false;
        }
    width = w;
    height = h;
    return true;
}

std::shared_ptr<const map_file> read_map_file(engine::asset_db& assets, const std::string& file_name,
                                              std::string& error) {
    auto out = std::make_shared<map_file>();
    try {
        out->m_file = file_name;
        // Checked by hand since the name comes from the caller and not from an attribute, where
        // name() would refuse the separator.
        if (file_name.find('|') != std::string::npos) throw map_error{"map/" + file_name + ": the name holds '|'"};
        const map_reader r(assets, *out, file_name, "map");
        const pugi::xml_node map = r.root();
        out->m_width = r.size(map, "width");
        out->m_height = r.size(map, "height");
        out->m_tile_id = r.integer(map, "tile_id");
        out->m_is_town = r.flag(map, "is_town");
        // ore_value is required as soon as ore_id is there. Without ore_id it is not looked at and
        // keeps its default of 1.
        if (map.attribute("ore_id")) {
            out->m_ore_id = r.integer(map, "ore_id");
            out->m_ore_value = r.number(map, "ore_value");
        }
        // Optional, as is the music: pugixml returns an empty text for a missing attribute. Just a
        // scene that is named must exist.
        out->m_scene = map.attribute("scene").value();
        if (!out->m_scene.empty() && !assets.exists(out->m_scene))
            r.fail(map, "engine scene " + out->m_scene + " does not exist");
        out->m_music = map.attribute("music").value();
        if (!map.child("scenes")) r.fail(map, "no <scenes>");
        for (const pugi::xml_node scenes : map.children("scenes")) {
            for (const pugi::xml_node node : scenes.children("scene")) {
                map_cell cell;
                cell.m_x = r.integer(node, "x");
                cell.m_y = r.integer(node, "y");
                cell.m_scene = node.attribute("scene").value();
                cell.m_unit = node.attribute("unit").value();
                // Presence is kept apart from the value, because born_point="" is a born point
                // with an empty name while a missing attribute is none.
                cell.m_has_born_point = static_cast<bool>(node.attribute("born_point"));
                cell.m_born_point = node.attribute("born_point").value();
                if (!cell.m_scene.empty()) read_sub_scene(assets, *out, cell.m_scene);
                if (!cell.m_unit.empty()) read_unit_file(assets, *out, cell.m_unit);
                out->m_cells.push_back(std::move(cell));
            }
            read_scripts(r, *out, scenes);
        }
    } catch (const map_error& e) {
        error = e.what;
        return nullptr;
    }
    return out;
}

}  // namespace game
