/*
 * Answers simulated ad requests and carries every notification to the main thread. A fetch decides
 * its answer at once, waits out the latency on the scheduler's timer, then passes through report
 * into the main-thread queue. With a worker thread there is one more hop: report fills the outbox
 * and the worker moves it to the queue. The mutex guards only the outbox and the stop flag.
 */
#include "ads/house/house_ad_server.h"

#include <utility>

namespace tess {

// The list order is the rotation order. It must not become empty, because fetch takes a remainder
// by its size.
const std::vector<HouseCreative>& houseCreatives() {
    static const std::vector<HouseCreative> creatives = {
        {"Golden Savanna", "Lions, zebras and rotating boards wait in stage four.", "PLAY NOW",
         "button_map", "Stage four: the Golden Savanna"},
        {"Lucky Spin", "A free spin every 12 hours: win up to 100 gold.", "SPIN", "button_spin",
         "A free lucky spin every 12 hours"},
        {"Free Gold", "Every five hours a pile of gold is waiting for you.", "COLLECT",
         "button_free_gold", "Free gold every five hours"},
        {"Treasure Chest", "Win eight levels and open a chest full of boosters.", "OPEN",
         "chest_open", "Eight wins open a treasure chest"},
        {"Stuck?", "Search shows you a pair; Swap shuffles the whole board.", "TRY IT",
         "booster_search", "Stuck? Search shows you a pair"},
        {"Frost Bay", "Three stars on every level of stage seven? Show us.", "PLAY NOW",
         "victory_star", "Three stars on every Frost Bay level?"},
    };
    return creatives;
}

HouseAdServer::HouseAdServer(AdScheduler& scheduler, std::shared_ptr<HouseAdDisplay> display,
                             HouseAdSettings settings, uint64_t seed)
    : scheduler_(scheduler),
      mainThread_(scheduler.mainThreadQueue()),
      display_(std::move(display)),
      settings_(settings),
      random_(seed) {
    // The thread starts in the body, when every member it uses has been built.
    if (settings_.reportFromWorkerThread) worker_ = std::thread([this] { runWorker(); });
}

// The flag is set under the mutex so the worker cannot miss it between checking its condition and
// going to sleep. Notifications still in the outbox are dropped, and the join keeps the members
// alive until the worker has left.
HouseAdServer::~HouseAdServer() {
    if (!worker_.joinable()) return;
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    worker_.join();
}

void HouseAdServer::runWorker() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stopping_ || !outbox_.empty(); });
        if (stopping_) return;
        std::function<void()> next = std::move(outbox_.front());
        outbox_.pop_front();
        // The lock is released while posting, so report can add to the outbox meanwhile; a single
        // worker taking from the front keeps the order.
        lock.unlock();
        mainThread_->post(std::move(next));
        lock.lock();
    }
}

void HouseAdServer::report(std::function<void()> notification) {
    if (!worker_.joinable()) {
        mainThread_->post(std::move(notification));
        return;
    }
    {
        const std::lock_guard lock(mutex_);
        outbox_.push_back(std::move(notification));
    }
    wake_.notify_one();
}

void HouseAdServer::reportAfter(float seconds, std::function<void()> notification) {
    scheduler_.ExecuteAfterTime(
        seconds, [this, notification = std::move(notification)] { report(notification); });
}

void HouseAdServer::fetch(const std::string& unit,
                          std::function<void(std::optional<HouseCreative>)> done) {
    if (onRequest) onRequest(unit);
    std::optional<HouseCreative> answer;
    // A random number is drawn only for a fill strictly between 0 and 1. At 0.25, a draw of 0.1
    // fills the request and 0.6 does not.
    const bool filled =
        settings_.fill >= 1 || (settings_.fill > 0 && random_.randFloat(0, 1) < settings_.fill);
    if (!unit.empty() && filled) {
        const std::vector<HouseCreative>& all = houseCreatives();
        // Only a filled request advances the rotation: with six creatives the seventh fill has
        // index 6 % 6 = 0 and starts again at the first.
        answer = all[nextCreative_++ % all.size()];
    }
    reportAfter(settings_.latency, [done = std::move(done), answer] { done(answer); });
}

}  // namespace tess
