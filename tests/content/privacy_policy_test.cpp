// The privacy policy asset, read the way the privacy panel reads it: a web address from the
// link's <a>, a body from the account name and the body texts, and an e-mail address.
#include <gtest/gtest.h>

#include "engine/assets/asset_library.h"
#include "engine/assets/text_asset.h"
#include "engine/assets/xml_data.h"
#include "shipped_content.h"

namespace atelier::testing {
namespace {

// All the text inside an element, without the markup, as the panel takes it.
std::string allText(const DataNode& node) {
    std::string text = node.text;
    for (const DataNode& child : node.children)
        text += allText(child);
    return text;
}

TEST(PrivacyPolicy, GivesTheLinkTheBodyAndTheAddress) {
    AssetLibrary library(resourcesDir());
    auto asset = library.text("privacy_policy");
    ASSERT_TRUE(asset);
    std::string error;
    auto root = parseXmlData(asset->text, "privacy_policy", &error);
    ASSERT_TRUE(root) << error;

    std::string link;
    std::string body;
    std::string email;
    for (const DataNode& string : root->children) {
        if (string.name != "string") continue;
        auto name = string.attribute("name");
        ASSERT_TRUE(name) << string.source << ": the panel stops at a string without a name";
        if (*name == "privacy_policy_link_text") {
            const DataNode* anchor = string.child("a");
            ASSERT_NE(anchor, nullptr) << "the panel stops at a link without <a>";
            link = allText(*anchor);
        } else if (*name == "name_of_account" || *name == "privacy_policy_body_text") {
            body += allText(string);
        } else if (*name == "email") {
            email += allText(string);
        }
    }
    EXPECT_TRUE(link.starts_with("https://")) << link;
    EXPECT_EQ(email.find(' '), std::string::npos) << email;
    EXPECT_NE(email.find('@'), std::string::npos) << email;
    for (const char* topic : {"Ads", "Notifications", "Camera", "Photos", "Deleting your data"}) {
        EXPECT_NE(body.find(topic), std::string::npos) << topic;
    }
}

}  // namespace
}  // namespace atelier::testing
