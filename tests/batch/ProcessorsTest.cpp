/*
 * Checks how many processors the program may use, as limited by cgroup quotas and by the process's
 * affinity. CgroupCpuLimit takes the texts of /proc/self/cgroup and /proc/self/mountinfo as
 * arguments, so GroupTree can point it at a made-up hierarchy in a temporary directory; no root
 * rights or real cgroups are needed. The last test works on the real process instead and changes
 * its affinity for a while.
 */
#include "batch/Processors.h"

#include <gtest/gtest.h>

#include <sched.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "tests/support/TempDir.h"

namespace {

// A cgroup file system of the test's own, mounted (as the mount table tells) at `dir`.
struct GroupTree {
    TempDir dir;
    // Writes one control file of a group, creating the group's folders first. The line break at
    // the end is there as in the kernel's own files.
    void set(const std::string& group, const std::string& file, const std::string& text) const {
        std::filesystem::create_directories(dir.file(group));
        dir.write(group + "/" + file, text + "\n");
    }
    // One line in mountinfo form. `root` is the group that shows up at the mount point, `at` the
    // folder below `dir` that stands for that point; the type and the controller options follow
    // the lone dash.
    QByteArray mount(const std::string& root, const std::string& at, const std::string& type,
                     const std::string& options) const {
        return QByteArray::fromStdString("30 25 0:26 " + root + " " + dir.file(at).string() +
                                         " rw,nosuid - " + type + " " + type + " " + options +
                                         "\n");
    }
};

// Mounts that are no cgroup hierarchy, which the search has to pass over.
const QByteArray OtherMounts =
    "22 1 254:0 / / rw,relatime - ext4 /dev/vda rw\n"
    "24 22 0:21 / /proc rw - proc proc rw\n";

TEST(CgroupCpuLimit, TheLeastQuotaOfTheGroupAndItsParentsRoundedUp) {
    GroupTree tree;
    const QByteArray unified = OtherMounts + tree.mount("/", "v2", "cgroup2", "rw");
    const QByteArray self = "0::/pod/job\n";
    EXPECT_EQ(CgroupCpuLimit(self, unified), std::nullopt) << "no cpu.max anywhere";
    tree.set("v2/pod/job", "cpu.max", "max 100000");
    EXPECT_EQ(CgroupCpuLimit(self, unified), std::nullopt);
    // The job itself has "max", no limit, so its parent's quota counts: 250000 / 100000 is 2.5
    // processors, rounded up to 3.
    tree.set("v2/pod", "cpu.max", "250000 100000");
    EXPECT_EQ(CgroupCpuLimit(self, unified), 3);
    // Now 1.5 against the parent's 2.5: the smaller one wins and becomes 2.
    tree.set("v2/pod/job", "cpu.max", "150000 100000");
    EXPECT_EQ(CgroupCpuLimit(self, unified), 2);
    // A tenth of a processor still gives 1, as rounding up cannot end at zero.
    tree.set("v2/pod/job", "cpu.max", "10000 100000");
    EXPECT_EQ(CgroupCpuLimit(self, unified), 1);
    EXPECT_EQ(CgroupCpuLimit("0::/pod\n", unified), 3) << "a child's quota is not the parent's";

    // Inside a container the mount shows the process's own group at its root.
    GroupTree container;
    // The process's path equals the root of the mount, so nothing of it is left to add below the
    // mount point and cpu.max is looked for right in "v2".
    container.set("v2", "cpu.max", "400000 100000");
    EXPECT_EQ(CgroupCpuLimit("0::/kubepods/pod1\n",
                             container.mount("/kubepods/pod1", "v2", "cgroup2", "rw")),
              4);
}

TEST(CgroupCpuLimit, ReadsCgroupV1sCpuControllerOnly) {
    GroupTree tree;
    const QByteArray mounts = OtherMounts +
                              tree.mount("/", "cpu,cpuacct", "cgroup", "rw,cpu,cpuacct") +
                              tree.mount("/", "memory", "cgroup", "rw,memory");
    // A decoy: these files would mean one processor, but they lie in the memory hierarchy, so the
    // results below must not be 1.
    tree.set("memory/job", "cpu.cfs_quota_us", "100000");
    tree.set("memory/job", "cpu.cfs_period_us", "100000");
    const QByteArray self = "5:memory:/job\n4:cpu,cpuacct:/job\n0::/\n";
    // In cgroup v1 a quota of -1 means no limit. The later 350000 / 100000 is 3.5, rounded up to
    // 4.
    tree.set("cpu,cpuacct/job", "cpu.cfs_quota_us", "-1");
    tree.set("cpu,cpuacct/job", "cpu.cfs_period_us", "100000");
    EXPECT_EQ(CgroupCpuLimit(self, mounts), std::nullopt);
    tree.set("cpu,cpuacct/job", "cpu.cfs_quota_us", "350000");
    EXPECT_EQ(CgroupCpuLimit(self, mounts), 4);
}

// The process's own affinity, narrowed to one processor and then to two where it has them.
TEST(UsableProcessors, FollowTheAffinity) {
    cpu_set_t all;
    ASSERT_EQ(::sched_getaffinity(0, sizeof all, &all), 0);
    std::vector<int> processors;
    for (int cpu = 0; cpu < CPU_SETSIZE && processors.size() < 2; ++cpu) {
        if (CPU_ISSET(cpu, &all)) processors.push_back(cpu);
    }
    // The machine that runs the test may have a quota of its own, which UsableProcessors must
    // respect too, so it goes into the expected number.
    const std::optional<int> quota = CgroupCpuLimit(ReadFileBytes("/proc/self/cgroup").c_str(),
                                                    ReadFileBytes("/proc/self/mountinfo").c_str());
    cpu_set_t narrow;
    CPU_ZERO(&narrow);
    // The set is not cleared between rounds: the first allows one processor, the second that one
    // and another.
    for (const int cpu : processors) {
        CPU_SET(cpu, &narrow);
        ASSERT_EQ(::sched_setaffinity(0, sizeof narrow, &narrow), 0);
        EXPECT_EQ(UsableProcessors(), std::min(CPU_COUNT(&narrow), quota.value_or(CPU_SETSIZE)));
    }
    // Gives the process back the processors it started with, or the tests run after this one would
    // stay on two at most.
    ASSERT_EQ(::sched_setaffinity(0, sizeof all, &all), 0);
}

}  // namespace
