// The content check of the stories: each rule's fault fails it, named by file and line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/asset_db.h"
#include "engine/core/log.h"
#include "game/data/content_check.h"

namespace {

namespace fs = std::filesystem;

// Breaks the content in one known way at a time and expects the content check to refuse it with
// the right message. Each entry names a file, its replacement text and the start of the expected
// problem. The loop puts that fault into a fresh copy of the shipped content, so the shipped files
// are never touched and no two faults mix. The unbroken content has to pass on its own, or a
// refusal would prove nothing about the fault.
struct story_fault {
    const char* name;
    const char* file;      // written into a copy of the content ("" removes it)
    const char* text;
    const char* problem;   // the check's first problem starts so
};

const story_fault faults[] = {
    {"a misspelt word", "story/opening.txt", "# opening\nSwitchToAdventureMod\n", "story/opening.txt:2: "},
    {"a print naming no language text", "story/a_fault.txt", "t_story_speaker_elder: t_no_such_text\n",
     "story/a_fault.txt:1: no language text 't_no_such_text'"},
    {"a speaker naming no language text", "story/a_fault.txt", "Nobody: t_story_opening_1\n",
     "story/a_fault.txt:1: no language text 'Nobody'"},
    {"a pause with no skip to undo it", "story/a_fault.txt", "GamePlay\nUnitPuase pause=true\nSwitchToAdventureMode\n",
     "story/a_fault.txt:2: pauses the game but has no 'skip' label"},
    {"a guide pointing at no button", "story/a_fault.txt", "PointGuide path=main_gui/0/no_such time=0\n",
     "story/a_fault.txt:1: no button 'main_gui/0/no_such' in the first scene's screens"},
    {"a guide story missing", "story/talk_smith.txt", "", "config/t_guidestory.txt row id 6: no story 'talk_smith'"},
    {"an NPC story missing", "story/talk_shop_2.txt", "", "config/t_npc.txt row unit_id 300140105: no story 'talk_shop_2'"},
    {"an NPC option's unlock row missing", "config/t_npc.txt",
     "note,note2,unit_id,unit_avatar,npc_name,talk_des,option,ui,unlock_id,storys\n"
     "donkey,,300140103,icon/avatar/donkey,t_npc_name_300140103,t_npc_talk_300140103_0,"
     "t_npc_option_300140103_0|t_npc_option_300140103_1,ui_warehouse,10|77,talk_donkey\n",
     "config/t_npc.txt row unit_id 300140103: unlock id 77 names no t_unlock row"},
    {"an NPC with fewer unlock ids than options", "config/t_npc.txt",
     "note,note2,unit_id,unit_avatar,npc_name,talk_des,option,ui,unlock_id,storys\n"
     "donkey,,300140103,icon/avatar/donkey,t_npc_name_300140103,t_npc_talk_300140103_0,"
     "t_npc_option_300140103_0|t_npc_option_300140103_1,ui_warehouse,10,talk_donkey\n",
     "config/t_npc row 1 column 8 (line 2): an NPC's unlock ids are one per option, or none"},
    {"a trigger volume's story missing", "prefab/map/objects/story_trigger.xml",
     "<prefab>\n  <object name=\"story_trigger\">\n    <component type=\"DialogueTrigger\" ScriptName=\"no_such_story\"/>\n"
     "  </object>\n</prefab>\n",
     "prefab/map/objects/story_trigger.xml:3: no story 'no_such_story'"},
    {"an interactable's story missing", "map/a_fault.xml",
     "<map width=\"1\" height=\"1\" tile_id=\"2\" is_town=\"false\">\n  <scenes>\n    <events id=\"chest\">\n"
     "      <event value=\"add_story|1|0|no_such_story\"/>\n    </events>\n  </scenes>\n</map>\n",
     "map/a_fault.xml:4: no story 'no_such_story'"},
};

TEST(story_check, the_shipped_stories_pass) {
    engine::log::capture quiet;
    engine::asset_db assets;
    assets.set_builtin_root(DELVE_CONTENT_DIR);
    std::string problem;
    EXPECT_TRUE(game::check_content(assets, problem)) << problem;
}

TEST(story_check, each_fault_fails_the_check_at_its_file_and_line) {
    engine::log::capture quiet;
    for (const story_fault& f : faults) {
        const fs::path copy = fs::path(::testing::TempDir()) / "story_check_content";
        // Needed if an earlier run stopped halfway: a copy without an overwrite option fails on
        // files that already exist.
        fs::remove_all(copy);
        fs::copy(DELVE_CONTENT_DIR, copy, fs::copy_options::recursive);
        // Opening the file replaces its old content, and the temporary stream closes at the end of
        // the statement, so the text is written out before the check reads it.
        if (*f.text)
            std::ofstream(copy / f.file) << f.text;
        else
            fs::remove(copy / f.file);
        engine::asset_db assets;
        assets.set_builtin_root(copy);
        std::string problem;
        EXPECT_FALSE(game::check_content(assets, problem)) << f.name;
        // rfind from position 0 matches only at the start, so the message may go on after the
        // expected part.
        EXPECT_EQ(problem.rfind(f.problem, 0), 0u) << f.name << ": " << problem;
        fs::remove_all(copy);
    }
}

}  // namespace
