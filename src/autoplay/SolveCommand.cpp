/*
 * Runs the search for solutions in two roles of the same program. Run is the parent: it lists the
 * layouts, reads what is already stored, starts one worker for each layout and ball, and merges
 * their answers into the file at the end. RunJob is the worker: it searches one layout with one
 * ball and prints a complete solutions text, which the parent parses again. The two agree on the
 * exit codes as well as on that text. The file is written once, after all the workers, so a run
 * that stops earlier leaves it as it was.
 */
#include "autoplay/SolveCommand.h"

#include <chrono>
#include <cstdio>
#include <optional>
#include <ostream>
#include <set>

#include "app/AppOptions.h"
#include "autoplay/LevelSolver.h"
#include "autoplay/MatchRunner.h"
#include "autoplay/SolutionsFile.h"
#include "autoplay/WorkerPool.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/files/FileSystem.h"

namespace kickvale {
namespace {

// The worker's exit code for a search that ran and found nothing. It differs from the 1 of bad
// arguments, so that Run can report the two differently.
constexpr int kNotFound = 3;

std::string Fixed(double value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

std::string Share(int part, int whole) {
    return std::to_string(part) + "/" + std::to_string(whole);
}

// Turns a search result into its stored form, with all figures as text: frames become seconds
// through the engine's fixed step, and counts become shares such as "41/61", which keep the size
// of the sample.
StoredSolution Stored(const LayoutInfo& layout, BallKind ball, const SolveResult& found) {
    StoredSolution solution;
    solution.layout = layout.name;
    solution.ball = ball;
    solution.moves = found.moves;
    solution.figures["swipes"] = std::to_string(found.moves.size());
    solution.figures["time"] = Fixed(static_cast<double>(found.frames) * Engine::kStepSeconds, 2);
    solution.figures["window"] = Share(found.windowWorks, found.windowOf);
    solution.figures["aim"] = Fixed(found.narrowestAim, 2);
    solution.figures["lost"] = Share(found.randomLost, found.randomOf);
    solution.figures["out"] = Share(found.randomOut, found.randomOf);
    return solution;
}

std::string LayoutNames(const std::vector<LayoutInfo>& layouts) {
    std::string names;
    for (const LayoutInfo& layout : layouts) names += (names.empty() ? "" : ", ") + layout.name;
    return names;
}

}  // namespace

std::string SolveCommand::SolutionsPath(const AppOptions& options) {
    return options.solutions.empty() ? options.assetsDir + "/" + SolutionsFile::kRelativePath
                                     : options.solutions;
}

// Writes nothing to out but solutions text: a solution with exit code 0, or a comment line with
// kNotFound. Complaints go to err with exit code 1.
int SolveCommand::RunJob(const AppOptions& options, std::ostream& out, std::ostream& err) {
    Log::SetEcho(false);
    // Splits at the last colon: "Group01:fast" gives the layout Group01 and the fast ball. The
    // test for a missing colon has to come first, since the ball's text is cut out relative to it.
    const std::size_t colon = options.solveJob.rfind(':');
    BallKind ball = BallKind::Normal;
    if (colon == std::string::npos || !ParseBallKind(options.solveJob.substr(colon + 1), ball)) {
        err << "kickvale --solve-job: give LAYOUT:normal or LAYOUT:fast\n";
        return 1;
    }
    const std::string name = options.solveJob.substr(0, colon);
    MoveList prefix;
    // Any --solve-from selects the quick limits. The kick-off word leaves the prefix empty, just
    // as no option does, so those two cases differ only in how long the search may take.
    const bool quick = !options.solveFrom.empty();
    if (options.solveFrom != kFromKickOff && !ParseMoveList(options.solveFrom, prefix)) {
        err << "kickvale --solve-from: give moves as \"WAIT ANGLE LENGTH, ...\"\n";
        return 1;
    }
    MatchRunner runner(options.assetsDir);
    std::string error;
    const std::vector<LayoutInfo> layouts = runner.Layouts(error);
    for (const LayoutInfo& layout : layouts) {
        if (layout.name != name) continue;
        LevelSolver solver(runner, layout, ball,
                           quick ? LevelSolver::QuickLimits() : LevelSolver::Limits{});
        solver.StartAfter(prefix);
        const SolveResult found = solver.Solve();
        if (!found.found) {
            out << "# " << name << " " << BallKindName(ball) << ": no way to a goal found in "
                << found.matchesPlayed << " match(es)\n";
            return kNotFound;
        }
        std::vector<StoredSolution> one{Stored(layout, ball, found)};
        // Only for the parent's progress line; Run takes this figure out again before storing the
        // solution.
        one.front().figures["matches"] = std::to_string(found.matchesPlayed);
        out << SolutionsFile::Write(one);
        return 0;
    }
    // Reached when no layout had the name, which includes an empty list; in that case error holds
    // the reason the layouts could not be loaded and is shown instead.
    err << "kickvale --solve-job: " << (error.empty() ? "no layout " + name : error) << "\n";
    return 1;
}

int SolveCommand::Run(const AppOptions& options, std::ostream& out, std::ostream& err) {
    Log::SetEcho(false);
    const auto started = std::chrono::steady_clock::now();
    std::vector<LayoutInfo> layouts;
    {
        // The runner is needed only for the list, which is held by value, so the block ends its
        // game before any worker starts.
        MatchRunner runner(options.assetsDir);
        std::string error;
        layouts = runner.Layouts(error);
        if (layouts.empty()) {
            err << "kickvale --solve: " << error << "\n";
            return 1;
        }
    }
    std::vector<LayoutInfo> targets;
    const std::string& wanted = options.solveTarget;
    for (const LayoutInfo& layout : layouts) {
        if (wanted.empty() || wanted == "all" || wanted == layout.name) targets.push_back(layout);
    }
    if (targets.empty()) {
        err << "kickvale --solve: no layout " << wanted << "; the layouts are "
            << LayoutNames(layouts) << "\n";
        return 1;
    }

    const std::string path = SolutionsPath(options);
    std::vector<StoredSolution> stored;
    FileSystem& disk = FileSystem::Disk();
    // Without a readable file the run starts from an empty list. One that is there but does not
    // parse stops the run, because the final write would replace it and lose the solutions in it.
    if (const std::optional<std::string> text = disk.ReadFile(path)) {
        std::string error;
        if (!SolutionsFile::Parse(*text, stored, error)) {
            err << "kickvale --solve: " << path << ": " << error
                << "; mend the file or remove it\n";
            return 1;
        }
    }

    const std::string program = WorkerPool::ThisProgram();
    if (program.empty()) {
        err << "kickvale --solve: this system cannot tell where the program is, to start "
               "workers of it\n";
        return 1;
    }
    // jobs and commands are filled side by side, so the index that WorkerPool passes to done fits
    // both. The pointer goes into targets, which must not change while the workers run.
    struct Job {
        const LayoutInfo* layout;
        BallKind ball;
    };
    std::vector<Job> jobs;
    std::vector<std::vector<std::string>> commands;
    for (const LayoutInfo& layout : targets) {
        for (BallKind ball : {BallKind::Normal, BallKind::Fast}) {
            jobs.push_back({&layout, ball});
            commands.push_back({"--solve-job", layout.name + ":" + BallKindName(ball), "--assets",
                                options.assetsDir});
        }
    }
    const int cores = WorkerPool::Cores();
    out << "solving " << targets.size() << " layout(s) with both balls, " << cores
        << " at a time\n";
    out.flush();
    int solved = 0;
    int failed = 0;
    // Called by WorkerPool::Run in this process, one result at a time, in the order the workers
    // finish. It can therefore change stored and the counters without a lock, and the order in
    // stored is put right afterwards.
    auto done = [&](std::size_t i, const WorkerPool::Result& result) {
        const Job& job = jobs[i];
        const std::string what = job.layout->name + " (" + BallKindName(job.ball) + " ball)";
        std::vector<StoredSolution> found;
        std::string error;
        // Whatever was stored for the layout no longer holds once it has been searched again.
        std::erase_if(stored, [&](const StoredSolution& s) {
            return s.layout == job.layout->name && s.ball == job.ball;
        });
        // The output is parsed only after exit code 0, and must hold exactly one solution;
        // anything else counts as failed. After kNotFound the output is just a comment.
        if (result.exitCode == 0 && SolutionsFile::Parse(result.output, found, error) &&
            found.size() == 1) {
            StoredSolution& solution = found.front();
            out << what << ": found, " << solution.moves.size() << " swipe(s), "
                << solution.figures["time"] << " s of play to the goal; searched in "
                << Fixed(result.seconds, 1) << " s (" << solution.figures["matches"]
                << " matches)\n";
            solution.figures.erase("matches");
            stored.push_back(std::move(solution));
            ++solved;
        } else {
            out << what << ": NOT found"
                << (result.exitCode == kNotFound ? "" : " (the worker failed)") << "; searched in "
                << Fixed(result.seconds, 1) << " s\n";
            ++failed;
        }
        out.flush();
    };
    std::string error;
    // A failure here returns before the write, so even the solutions already reported as found are
    // not kept.
    if (!WorkerPool::Run(program, commands, cores, done, error)) {
        err << "kickvale --solve: " << error << "\n";
        return 1;
    }
    // The order is taken from all layouts, not from targets: with targets, solving a single layout
    // would drop the solutions of all the others in the next step.
    std::vector<std::string> order;
    for (const LayoutInfo& layout : layouts) order.push_back(layout.name);
    std::erase_if(stored, [&](const StoredSolution& s) {
        return std::find(order.begin(), order.end(), s.layout) == order.end();
    });
    SolutionsFile::Sort(stored, order);
    if (!disk.WriteFileAtomic(path, SolutionsFile::Write(stored), error)) {
        err << "kickvale --solve: " << error << "\n";
        return 1;
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    out << "found " << solved << " of " << jobs.size() << " in " << Fixed(seconds, 1)
        << " s; written to " << path << "\n";
    // The file has been written either way; the exit code says whether each job found its
    // solution, so one miss among many gives 1.
    return failed == 0 ? 0 : 1;
}

}  // namespace kickvale
