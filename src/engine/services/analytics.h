#pragma once
// The attribution-analytics service. This local implementation records what it is sent; the
// developer key is kept for the service and never written anywhere.
#include <map>
#include <string>
#include <vector>

namespace engine {

class analytics {
public:
    struct event {
        std::string name;
        std::map<std::string, std::string> values;
    };
    // The service's standard purchase event and its parameter names.
    static constexpr const char* purchase_event = "purchase";
    static constexpr const char* currency_key = "currency";
    static constexpr const char* revenue_key = "revenue";
    static constexpr const char* quantity_key = "quantity";

    void init(std::string dev_key, std::string app_id) {
        m_dev_key = std::move(dev_key);
        m_app_id = std::move(app_id);
        m_initialised = true;
    }
    bool initialised() const { return m_initialised; }
    // Begins attribution once initialised; before that it does nothing.
    void start() { m_started = m_initialised; }
    bool started() const { return m_started; }
    const std::string& app_id() const { return m_app_id; }

    void send_event(std::string name, std::map<std::string, std::string> values) {
        m_events.push_back({std::move(name), std::move(values)});
    }
    // Every event sent in this run, in order.
    const std::vector<event>& events() const { return m_events; }

private:
    bool m_initialised = false;
    bool m_started = false;
    std::string m_dev_key;
    std::string m_app_id;
    std::vector<event> m_events;
};

}  // namespace engine
