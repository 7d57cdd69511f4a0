/*
 * Checks, through two tables of cases, how read_version_config turns the text of a version list
 * and a running version into a plan: the update path, the version reached and the archive
 * addresses. The first test feeds well-formed lists and compares the three plan fields; the second
 * feeds broken ones and looks for the cause in the error text. Both tests wrap entries with
 * config() and start every case with a fresh plan and error.
 */
#include "game/online/version_config.h"

#include <gtest/gtest.h>

namespace {

using game::update_path;

// The trailing slash matters: an expected address is this string, the ab_version and ".zip" simply
// joined.
constexpr const char* asset_url = "http://127.0.0.1:1/assetbundle/";

// Nothing is escaped here, so the argument must already be well-formed version elements.
std::string config(const std::string& versions) {
    return "<root><versionlist>" + versions + "</versionlist></root>";
}

TEST(version_config, the_running_version_picks_its_archives_and_the_update_path) {
    const std::string listed = config(
        "<version ver=\"1.6.1\" high_ver=\"1.6.3\" ab_version=\"res_patch_1_6_3\"/>"
        "<version ver=\"1.6.3\" high_ver=\"1.6.4\" ab_version=\"res_patch_1_6_4\"/>"
        "<version ver=\"1.6.4\" high_ver=\"1.6.5\" ab_version=\"res_patch_1_6_5\"/>");
    // "ver" stays 1.6.3, so a case must run as 1.6.3 to match. The high version then decides the
    // path: 1.7.0 has a higher minor part (medium), 2.0.0 a higher major part (large).
    const auto one = [](const char* high) {
        return config(std::string("<version ver=\"1.6.3\" high_ver=\"") + high + "\" ab_version=\"p\"/>");
    };
    const struct {
        const char* label;
        std::string text;
        const char* current;
        update_path path;
        // Comes from the last entry, not the matching one: from 1.6.3 the list leads to 1.6.5. An
        // unlisted version keeps its own number.
        const char* high;
        std::vector<std::string> urls;
    } cases[] = {
        {"small, every archive from the match on",
         listed,
         "1.6.3",
         update_path::small,
         "1.6.5",
         {std::string(asset_url) + "res_patch_1_6_4.zip", std::string(asset_url) + "res_patch_1_6_5.zip"}},
        {"from the last entry",
         listed,
         "1.6.4",
         update_path::small,
         "1.6.5",
         {std::string(asset_url) + "res_patch_1_6_5.zip"}},
        {"unlisted: nothing to fetch", listed, "1.5.0", update_path::none, "1.5.0", {}},
        {"medium", one("1.7.0"), "1.6.3", update_path::medium, "1.7.0", {std::string(asset_url) + "p.zip"}},
        {"large", one("2.0.0"), "1.6.3", update_path::large, "2.0.0", {std::string(asset_url) + "p.zip"}},
        {"equal", one("1.6.3"), "1.6.3", update_path::none, "1.6.3", {std::string(asset_url) + "p.zip"}},
        // The parts are tested one by one, so a higher running major still meets the minor test.
        {"2.0.0 against 1.5.0",
         config("<version ver=\"2.0.0\" high_ver=\"1.5.0\" ab_version=\"p\"/>"),
         "2.0.0",
         update_path::medium,
         "1.5.0",
         {std::string(asset_url) + "p.zip"}},
        {"1.7.0 against 1.6.9",
         config("<version ver=\"1.7.0\" high_ver=\"1.6.9\" ab_version=\"p\"/>"),
         "1.7.0",
         update_path::small,
         "1.6.9",
         {std::string(asset_url) + "p.zip"}},
        {"after the match \"ver\" is not needed",
         config("<version ver=\"1.6.3\" high_ver=\"1.6.4\" ab_version=\"a\"/><version high_ver=\"1.6.5\" "
                "ab_version=\"b\"/>"),
         "1.6.3",
         update_path::small,
         "1.6.5",
         {std::string(asset_url) + "a.zip", std::string(asset_url) + "b.zip"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        game::version_plan plan;
        std::string error;
        // ASSERT, since a plan from a failed read has nothing worth comparing.
        ASSERT_TRUE(game::read_version_config(c.text, c.current, asset_url, plan, error)) << error;
        // Path and archives are independent: equal versions give none, yet p.zip is still listed.
        EXPECT_EQ(plan.path, c.path);
        EXPECT_EQ(plan.high, c.high);
        EXPECT_EQ(plan.urls, c.urls);
    }
}

TEST(version_config, a_malformed_config_is_rejected_with_its_cause) {
    // "ver" equals the running 1.0.0, so the entry matches and its archive name is what gets
    // judged.
    const auto with_name = [](const char* name) {
        return config(std::string("<version ver=\"1.0.0\" high_ver=\"1.0.1\" ab_version=\"") + name + "\"/>");
    };
    const struct {
        const char* label;
        std::string text;
        // Searched for as a part of the message, which may say more around it. Entries are counted
        // from 1 there.
        const char* cause;
    } cases[] = {
        {"not XML", "<root><versionlist>", "config.xml is not XML"},
        {"no versionlist", "<root/>", "config.xml has no root/versionlist"},
        {"no root", "<other><versionlist/></other>", "config.xml has no root/versionlist"},
        {"a high version of two parts", config("<version ver=\"1.0.0\" high_ver=\"1.6\" ab_version=\"p\"/>"),
         "config.xml: a version without three numbers"},
        {"no \"ver\" before the match", config("<version high_ver=\"1.0.1\" ab_version=\"p\"/>"),
         "config.xml: version 1 has no \"ver\""},
        {"a folder step", with_name("../x"), "not a plain name"},
        {"a folder", with_name("a/b"), "not a plain name"},
        {"a query", with_name("x?y"), "not a plain name"},
        {"empty", with_name(""), "not a plain name"},
        {"dot dot", with_name(".."), "not a plain name"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        game::version_plan plan;
        std::string error;
        EXPECT_FALSE(game::read_version_config(c.text, "1.0.0", asset_url, plan, error));
        EXPECT_NE(error.find(c.cause), std::string::npos) << error;
    }
}

}  // namespace
