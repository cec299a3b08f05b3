"""Per-step hashes of a dump: reads gryvel-sim's JSON lines on standard input and prints
"RULES STEP HASH" for each, HASH being the first 16 hex digits of the line's SHA-256."""
import hashlib
import json
import sys

rules = sys.argv[1]
for line in sys.stdin:
    step = json.loads(line)["frame"]
    print(rules, step, hashlib.sha256(line.rstrip("\n").encode()).hexdigest()[:16])
