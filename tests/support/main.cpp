// The game is full of singletons that live as long as the process, so every test gets a process of
// its own. CTest starts them one by one anyway; run by hand, this program starts itself for each.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace {

bool passesAlone(const char* program, const std::string& test) {
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
        const std::string filter = "--gtest_filter=" + test;
        execl("/proc/self/exe", program, filter.c_str(), "--gtest_brief=1", nullptr);
        _exit(EXIT_FAILURE);
    }
    int status = 0;
    return waitpid(child, &status, 0) == child && status == 0;
}

class OneProcessEach : public testing::EmptyTestEventListener {
public:
    explicit OneProcessEach(const char* program) : program_(program) {}

    void OnTestProgramStart(const testing::UnitTest& tests) override {
        if (tests.test_to_run_count() < 2) return;
        int failed = 0;
        for (int s = 0; s < tests.total_test_suite_count(); ++s) {
            const testing::TestSuite& suite = *tests.GetTestSuite(s);
            for (int t = 0; t < suite.total_test_count(); ++t) {
                const testing::TestInfo& test = *suite.GetTestInfo(t);
                const std::string name = std::string(suite.name()) + "." + test.name();
                if (!test.should_run() || passesAlone(program_, name)) continue;
                std::printf("FAILED: %s\n", name.c_str());
                ++failed;
            }
        }
        std::printf("%d passed, %d failed\n", tests.test_to_run_count() - failed, failed);
        std::exit(failed ? EXIT_FAILURE : EXIT_SUCCESS);
    }

private:
    const char* program_;
};

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new OneProcessEach(argv[0]));
    return RUN_ALL_TESTS();
}
