/*
 * Runs the bot from the command line: loads the stored solutions, settles the seed, starts an
 * engine on the headless backend and has one CupBot play the cups in turn. It returns 1 if the
 * solutions or first screen fail to load or a cup reports a problem, otherwise 0.
 */
#include "autoplay/BotCommand.h"

#include <ostream>
#include <random>

#include "app/AppOptions.h"
#include "app/GameSetup.h"
#include "autoplay/CupBot.h"
#include "autoplay/SolveCommand.h"
#include "autoplay/WorkerPool.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace kickvale {

int BotCommand::Run(const AppOptions& options, std::ostream& out, std::ostream& err) {
    Log::SetEcho(false);
    const std::string path = SolveCommand::SolutionsPath(options);
    CupBot::Settings settings;
    std::string error;
    if (!SolutionsFile::Load(path, settings.solutions, error)) {
        err << "kickvale --bot: " << error << "; kickvale --solve writes it\n";
        return 1;
    }
    if (options.seed) {
        settings.seed = *options.seed;
    } else {
        settings.seed = std::random_device{}();
        err << "kickvale --bot: seed " << settings.seed << "\n";
    }
    settings.workerProgram = WorkerPool::ThisProgram();
    settings.assetsDir = options.assetsDir;

    HeadlessBackend backend("");
    EngineConfig config = GameSetup::Config(options);
    config.storePath.clear();  // a career of its own, in memory
    // The engine and the bot get the same seed, so naming that one number is enough to repeat a
    // run.
    config.seed = settings.seed;
    Engine engine(backend, config);
    GameSetup::Prepare(engine);
    if (!GameSetup::LoadFirstScreen(engine, err)) return 1;
    CupBot bot(engine, backend, settings);
    int failed = 0;
    // The bot's random choices run on from cup to cup, so repeating cup 3 means playing cups 1 and
    // 2 again first. With zero tournaments nothing is played and the result is 0.
    for (int cup = 1; cup <= options.tournaments; ++cup) {
        const CupBot::Cup played = bot.PlayCup();
        out << CupBot::Line(cup, played) << "\n";
        out.flush();
        if (!played.problem.empty()) {
            ++failed;
            break;  // the screens are where the problem left them
        }
    }
    return failed == 0 ? 0 : 1;
}

}  // namespace kickvale
