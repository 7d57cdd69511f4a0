#pragma once
// What the game asks of the operating system: the device's id, the installed packages, opening
// an address and a store app's page. This platform has no package manager, and nothing is opened
// or sent anywhere: requests are recorded, so tests see what was asked for.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class platform_services {
public:
    struct store_page_request {
        std::string address;        // the page, as the store app reads it
        std::string store_package;  // the store app the request is meant for
    };

    // The device's id for one application: a SHA-256 digest (hex) of the machine's id and
    // `app_id`, so the machine's own id never leaves it and two applications get different ids.
    // Empty when the machine has no id.
    std::string device_id(std::string_view app_id) const;
    // The machine's id: "/etc/machine-id" unless a test sets one.
    void set_machine_id(std::string id) { m_machine_id = std::move(id); }

    // The packages the package manager lists: none unless a test installs some.
    const std::vector<std::string>& installed_packages() const { return m_installed; }
    void set_installed_packages(std::vector<std::string> names) { m_installed = std::move(names); }
    bool is_installed(std::string_view package) const;

    // Opens an http or https address with the system's opener; false (nothing opened) for any
    // other kind, which could start a program.
    bool open_url(std::string url);
    // Opens a page in the store app `store_package`.
    void open_store_page(std::string address, std::string store_package) {
        m_store_pages.push_back({std::move(address), std::move(store_package)});
    }
    // Every request of this run, in order.
    const std::vector<std::string>& opened_urls() const { return m_opened_urls; }
    const std::vector<store_page_request>& store_page_requests() const { return m_store_pages; }

private:
    mutable std::optional<std::string> m_machine_id;
    std::vector<std::string> m_installed;
    std::vector<std::string> m_opened_urls;
    std::vector<store_page_request> m_store_pages;
};

}  // namespace engine
