// Cell forms of the item tables that the records read specially.
#include "game/data/tables/items.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/data/table_error.h"
#include "table_texts.h"

namespace {

using namespace game;
using table_texts::rows_of;
using ids = std::vector<std::int32_t>;

// Parses short literal tables into records through rows_of and checks the cells that are not plain
// numbers or texts: bar-separated lists, language keys, number formats and grouped columns. An
// optional second argument supplies the language texts that cells may name. Malformed cells take
// one of two paths: some leave the record's fields at zero or empty, while a bad attribute form
// throws table_failure with its position.
TEST(item_tables, a_decompose_item_cell_needs_exactly_two_parts) {
    const auto rows =
        rows_of<s_t_equip_decomp>("id,q,gold,iron,item\n1,1,5,1,0\n2,1,5,1,7|3\n3,1,5,1,7|3|4\n");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].item, 0);
    EXPECT_EQ(rows[1].item, 7);
    EXPECT_EQ(rows[1].item_num, 3);
    EXPECT_EQ(rows[2].item, 0);  // three parts: none
    EXPECT_EQ(rows[2].item_num, 0);
}

TEST(item_tables, a_crafting_recipe_reads_ingredients_only_from_a_list_of_more_than_one_item) {
    // A list alternates item id and count, so "5|2|6|1" splits into ids 5 and 6 with counts 2 and
    // 1. The lone "5" has no count to pair with and yields no ingredient.
    const auto rows = rows_of<s_t_create>("id,src,name,type,unlock,items\n1,a,n,1,0,5\n2,b,n,1,0,5|2|6|1\n");
    EXPECT_TRUE(rows[0].m_item_id.empty());
    EXPECT_EQ(rows[1].m_item_id, (ids{5, 6}));
    EXPECT_EQ(rows[1].m_item_num, (ids{2, 1}));
    EXPECT_EQ(rows[1].m_unlock_type, 0);  // no column fills the unlock group
}

TEST(item_tables, language_cells_hold_the_current_languages_text) {
    // Only the text column goes through the language table; the form column is kept as written.
    const auto rows =
        rows_of<s_t_attr_show>("a,src,text,form\n1,hp,attr_1_name,F0\n", {{"attr_1_name", "Max HP"}});
    EXPECT_EQ(rows[0].m_text, "Max HP");
    EXPECT_EQ(rows[0].m_form, "F0");
}

TEST(item_tables, an_attribute_form_other_than_a_number_format_fails_the_load_at_its_cell) {
    // One form for each way to miss the pattern: a wrong letter, no digit, a lower-case letter,
    // and two digits.
    for (const char* form : {"N0", "F", "p0", "F10"}) {
        try {
            rows_of<s_t_attr_show>(std::string("a,src,text,form\n1,hp,attr_1_name,F0\n2,mp,attr_2_name,") +
                                   form + "\n");
            ADD_FAILURE() << form << " was read";
        } catch (const table_failure& failure) {
            EXPECT_EQ(failure.error().to_string(), std::string("config/t_test row 2 column 3 (line 3): '") +
                                                       form + "' is not a number format (F0-F9, P0-P9)");
        }
    }
}

TEST(item_tables, quality_rows_give_the_five_main_attributes_in_column_order) {
    // From column 4 the cells come in threes: base value, gain per level, gain per star. Maximum
    // hit points take 1, 2, 3 and physical attack takes 4, 5, 6, so the base values are every
    // third number starting at 1.
    const auto rows = rows_of<s_t_item_quality>(
        "q,ex,star,enh,a,b,c,d,e,f,g,h,i,j,k,l,m,n,o\n"
        "2,1|70|2|30,2,10,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15\n");
    const auto& q = rows[0];
    EXPECT_EQ(q.m_att, (std::vector<e_unit_attribute>{
                           e_unit_attribute::e_max_hp, e_unit_attribute::e_physical_attack,
                           e_unit_attribute::e_magic_attack, e_unit_attribute::e_physical_def,
                           e_unit_attribute::e_magic_def}));
    EXPECT_EQ(q.m_base_value, (std::vector<float>{1, 4, 7, 10, 13}));
    EXPECT_EQ(q.m_level, (std::vector<float>{2, 5, 8, 11, 14}));
    EXPECT_EQ(q.m_star, (std::vector<float>{3, 6, 9, 12, 15}));
}

}  // namespace
