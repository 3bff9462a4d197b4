#pragma once

#include <QByteArray>
#include <optional>

// The processors this process may use: those of its CPU affinity, or fewer where a cgroup CPU
// quota allows less; at least 1.
int UsableProcessors();

// How many processors a cgroup CPU quota lets this process keep busy, from its cgroup list
// (the text of /proc/self/cgroup) and its mount table (of /proc/self/mountinfo): over its own
// group and every group above it, the least quota ÷ period rounded up, as cgroup v2's cpu.max
// ("QUOTA PERIOD" or "max PERIOD") or cgroup v1's cpu.cfs_quota_us (−1 for none) and
// cpu.cfs_period_us give them. None when no group sets a quota.
std::optional<int> CgroupCpuLimit(const QByteArray& cgroups, const QByteArray& mountInfo);
