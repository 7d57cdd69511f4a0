/*
 * Checks that the platform service answers from values a test installs and records outgoing
 * requests instead of performing them. Each test builds its own world and takes the service from
 * it, so nothing set or recorded in one test reaches another. Setters come first, since the
 * queries report what was last installed.
 */
#include "engine/services/platform_services.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"

namespace {

TEST(platform_services, the_device_id_is_a_digest_per_application_never_the_machines_own_id) {
    engine::world w;
    auto& platform = w.service<engine::platform_services>();
    platform.set_machine_id("");
    EXPECT_EQ(platform.device_id("delve"), "");
    platform.set_machine_id("0123456789abcdef0123456789abcdef");
    const std::string id = platform.device_id("delve");
    EXPECT_EQ(id.size(), 64u);
    // The 32-character machine id must not show up anywhere inside the 64-character result. The
    // two checks after this one need the digest to be repeatable for one application name and
    // different for another.
    EXPECT_EQ(id.find("0123456789abcdef0123456789abcdef"), std::string::npos);
    EXPECT_EQ(platform.device_id("delve"), id);
    EXPECT_NE(platform.device_id("other"), id);
}

TEST(platform_services, there_is_no_package_until_a_test_installs_one) {
    engine::world w;
    auto& platform = w.service<engine::platform_services>();
    EXPECT_TRUE(platform.installed_packages().empty());
    EXPECT_FALSE(platform.is_installed("com.example.store"));
    platform.set_installed_packages({"com.example.mail", "com.example.store"});
    EXPECT_TRUE(platform.is_installed("com.example.store"));
    EXPECT_FALSE(platform.is_installed("com.example"));  // whole names only
    EXPECT_EQ(platform.installed_packages().size(), 2u);
}

TEST(platform_services, addresses_and_store_pages_are_recorded_in_order_and_sent_nowhere) {
    engine::world w;
    auto& platform = w.service<engine::platform_services>();
    platform.open_url("https://example.com/a");
    platform.open_store_page("market://details?id=com.example.game", "com.example.store");
    platform.open_url("https://example.com/b");
    // Refused addresses must also stay out of the record, which is why the list compared next
    // holds just the two https ones.
    for (const char* refused : {"javascript:x", "file:///etc/passwd", "", "intent://x"})
        EXPECT_FALSE(platform.open_url(refused)) << refused;
    EXPECT_EQ(platform.opened_urls(),
              (std::vector<std::string>{"https://example.com/a", "https://example.com/b"}));
    ASSERT_EQ(platform.store_page_requests().size(), 1u);
    EXPECT_EQ(platform.store_page_requests()[0].address, "market://details?id=com.example.game");
    EXPECT_EQ(platform.store_page_requests()[0].store_package, "com.example.store");
    // A second world starts with an empty record, so the list belongs to the service instance and
    // is not shared through a global.
    engine::world other;
    EXPECT_TRUE(other.service<engine::platform_services>().opened_urls().empty());
}

}  // namespace
