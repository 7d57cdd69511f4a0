#include "game/online/identity_sign.h"

#include <gtest/gtest.h>

namespace {

TEST(identity_sign, md5_gives_the_known_digests_as_lower_case_hex) {
    const struct {
        const char* source;
        const char* digest;
    } cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& c : cases) EXPECT_EQ(game::md5(c.source), c.digest) << c.source;
}

TEST(identity_sign, fields_are_signed_sorted_by_name_with_raw_values_and_the_key_last) {
    constexpr const char* key = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345";
    EXPECT_EQ(game::sign_fields({{"uid", "dev-001"}, {"appid", "demo"}, {"channelid", "taptap"}}, key),
              "a5a56f90e0ad64926764ff8059d447f6");
    EXPECT_EQ(game::sign_fields({{"appid", "demo"},
                                 {"channelid", "taptap"},
                                 {"uid", "dev-001"},
                                 {"idNum", "11010120100101123X"},
                                 {"name", "张三"}},
                                key),
              "55187b62ff82a28a8e7486e9b68e28e0");
    // Values go in as typed, never URL-encoded.
    EXPECT_EQ(game::sign_fields({{"name", "a b&c"}}, "K"), game::md5("name=a b&cK"));
}

}  // namespace
