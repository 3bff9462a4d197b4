"""Prints the jobs of a CUPS queue as JSON, once none is pending or printing: python3 cups_jobs.py QUEUE.

The scheduler is the one CUPS_SERVER names.
"""
import json
import sys
import time

import cups

FINISHED = (cups.IPP_JOB_CANCELED, cups.IPP_JOB_ABORTED, cups.IPP_JOB_COMPLETED)

queue = sys.argv[1]
connection = cups.Connection()
deadline = time.monotonic() + 60
while True:
    jobs = []
    for job in sorted(connection.getJobs(which_jobs="all")):
        attributes = connection.getJobAttributes(job)
        if not attributes.get("job-printer-uri", "").endswith("/" + queue):
            continue
        jobs.append({"id": job, "state": attributes["job-state"],
                     "copies": attributes.get("copies", 1),
                     "name": attributes.get("job-name", "")})
    if all(job["state"] in FINISHED for job in jobs) or time.monotonic() > deadline:
        break
    time.sleep(0.2)
print(json.dumps({"jobs": jobs}, ensure_ascii=False))
