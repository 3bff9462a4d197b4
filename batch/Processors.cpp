/*
 * Works out how many processors this process may use. On Windows that is the size of its affinity
 * mask; elsewhere the mask's size is lowered to the smallest CPU quota of its control groups, if
 * there is one. The quotas are found by matching the process's group paths with the mounted cgroup
 * file systems and reading each group's files from there upwards.
 */
#include "batch/Processors.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <sched.h>
#endif

#include <QDir>
#include <QFile>
#include <QList>
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace {

QByteArray fileText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed() : QByteArray();
}

// The processors a group's own quota allows, or none.
std::optional<int> groupLimit(const QString& group, bool unified) {
    double quota = -1;
    double period = 0;
    if (unified) {
        const QList<QByteArray> max = fileText(group + "/cpu.max").split(' ');
        if (max.size() != 2 || max[0] == "max") return std::nullopt;
        quota = max[0].toDouble();
        period = max[1].toDouble();
    } else {
        quota = fileText(group + "/cpu.cfs_quota_us").toDouble();
        period = fileText(group + "/cpu.cfs_period_us").toDouble();
    }
    // An unlimited v1 group has a quota of −1, and a file that cannot be read gives 0; both mean
    // no limit here.
    if (quota <= 0 || period <= 0) return std::nullopt;
    // Rounded up, so that a part of a processor counts as one: 150000 over 100000 is 1.5 and gives
    // 2.
    return std::max(1, int(std::ceil(quota / period)));
}

// A cgroup file system mounted for the CPU controller: cgroup v2's, or v1's with "cpu".
struct CpuMount {
    QByteArray root;  // the group the mount shows at its mount point
    QString point;    // the mount point
    bool unified = false;
};

std::vector<CpuMount> cpuMounts(const QByteArray& mountInfo) {
    std::vector<CpuMount> mounts;
    for (const QByteArray& line : mountInfo.split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        // A varying number of optional fields stands before the "-", so the type and options are
        // counted from it. In "30 23 0:26 / /sys/fs/cgroup rw - cgroup2 cgroup2 rw" it is field 6,
        // the type is field 7 and the options are field 9.
        const qsizetype dash = fields.indexOf("-");
        if (dash < 5 || dash + 3 >= fields.size()) continue;
        const QByteArray& type = fields[dash + 1];
        const bool unified = type == "cgroup2";
        if (!unified && !(type == "cgroup" && fields[dash + 3].split(',').contains("cpu")))
            continue;
        mounts.push_back({fields[3], QString::fromUtf8(fields[4]), unified});
    }
    return mounts;
}

}  // namespace

std::optional<int> CgroupCpuLimit(const QByteArray& cgroups, const QByteArray& mountInfo) {
    std::optional<int> limit;
    const std::vector<CpuMount> mounts = cpuMounts(mountInfo);
    for (const QByteArray& line : cgroups.split('\n')) {
        // "ID:CONTROLLERS:PATH": an empty list of controllers is the group of cgroup v2.
        const qsizetype first = line.indexOf(':');
        const qsizetype second = line.indexOf(':', first + 1);
        if (first < 0 || second < 0) continue;
        const QByteArray controllers = line.mid(first + 1, second - first - 1);
        const bool unified = controllers.isEmpty();
        // Whole names are compared, so "cpu,cpuacct" matches and "cpuset" does not.
        if (!unified && !controllers.split(',').contains("cpu")) continue;
        const QByteArray path = line.mid(second + 1);
        for (const CpuMount& mount : mounts) {
            if (mount.unified != unified) continue;
            // Inside a container the mount's root may be the process's own group.
            QString group = mount.point;
            // The root's part is cut from the path: with root "/a", path "/a/b" becomes "/b" below
            // the mount point. A root of "/" cuts nothing, since the path's leading slash is
            // needed as the separator.
            if (path.startsWith(mount.root))
                group += QString::fromUtf8(path.mid(mount.root == "/" ? 0 : mount.root.size()));
            group = QDir::cleanPath(group);
            // A quota on a parent group binds its children too, so each group up to the mount
            // point is read and the smallest kept: 4 for the group and 2 for its parent give 2.
            // The second condition ends the walk if it has left the mount point.
            for (;;) {
                if (const std::optional<int> own = groupLimit(group, unified))
                    limit = limit ? std::min(*limit, *own) : *own;
                if (group == QDir::cleanPath(mount.point) || !group.startsWith(mount.point)) break;
                group = QDir::cleanPath(group + "/..");
            }
        }
    }
    return limit;
}

#ifdef _WIN32
// Windows has no cgroups: the processors of the process's affinity mask.
int UsableProcessors() {
    DWORD_PTR process = 0;
    DWORD_PTR system = 0;
    if (!GetProcessAffinityMask(GetCurrentProcess(), &process, &system)) return 1;
    // Each set bit is one processor: a mask of binary 1011 gives 3.
    return std::max(1, std::popcount(std::uint64_t(process)));
}
#else
int UsableProcessors() {
    cpu_set_t set;
    int processors = 1;
    if (::sched_getaffinity(0, sizeof set, &set) == 0) processors = std::max(1, CPU_COUNT(&set));
    // A quota can only lower the number: 8 processors with a quota of 2 give 2, and 2 with a quota
    // of 8 stay 2.
    if (const std::optional<int> quota =
            CgroupCpuLimit(fileText("/proc/self/cgroup"), fileText("/proc/self/mountinfo")))
        processors = std::min(processors, *quota);
    return processors;
}
#endif
