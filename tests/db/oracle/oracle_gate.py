#!/usr/bin/python3
"""The Oracle gate: every statement text the module sent, as the statement
log holds it (its Oracle form, parameters as '?'), is read by a third-party
parser, sqlglot, in its Oracle dialect, and searched for constructs only
SQLite knows. The texts come from the logs of runs with EST03_LOG_SQL on.

sqlglot does not read everything Oracle does; three forms are handled here
by a narrower rule of their own instead of by its parser:
  - a (+) outer join: sqlglot takes "a.x(+)" for a call of a function x and
    says nothing. Each (+) must close a column reference that is an operand
    of a comparison; it is then removed and the rest parsed as usual.
  - a PL/SQL block (BEGIN ... END;): each statement of its body must be a
    procedure call (a dotted name with arguments that parse as expressions)
    or a data change that sqlglot parses.
  - SET ROLE r IDENTIFIED BY p: the whole text must be that form.
Every text, these included, is searched for the SQLite-only constructs.

Usage: oracle_gate.py LOG... ; prints the counts and every fault, exits 1
when there is a fault or no text at all."""

import re
import sys

import sqlglot
from sqlglot.dialects.oracle import Oracle
from sqlglot.tokens import TokenType

SQLITE_ONLY_FUNCTIONS = {
    "IFNULL", "IIF", "STRFTIME", "JULIANDAY", "DATETIME", "DATE", "TIME", "UNIXEPOCH",
    "GROUP_CONCAT", "PRINTF", "FORMAT", "TOTAL", "SUBSTRING", "RANDOM", "TYPEOF", "ZEROBLOB",
    "UNICODE", "HEX", "QUOTE", "LIKELIHOOD", "LIKELY", "UNLIKELY", "CHANGES", "LAST_INSERT_ROWID",
    "SQLITE_VERSION", "RANDOMBLOB", "GLOB", "CHAR", "JSON", "MAX_INT",
}
SQLITE_ONLY_WORDS = {"PRAGMA", "AUTOINCREMENT", "GLOB", "ISNULL", "NOTNULL", "REGEXP", "ROWID", "WITHOUT"}
COMPARISONS = {TokenType.EQ, TokenType.NEQ, TokenType.LT, TokenType.LTE, TokenType.GT, TokenType.GTE}
NAMES = {TokenType.VAR, TokenType.IDENTIFIER}

SET_ROLE = re.compile(r'^\s*SET\s+ROLE\s+("[^"]+"|\w+)\s+IDENTIFIED\s+BY\s+(\?|"[^"]*"|\*\*\*|\w+)\s*$', re.I)
BLOCK = re.compile(r"^\s*BEGIN\b(.*)\bEND\s*;?\s*$", re.I | re.S)
CALL = re.compile(r"^\s*((?:\w+\.)*\w+)\s*(?:\((.*)\))?\s*$", re.S)


def tokens(text):
    return Oracle.Tokenizer().tokenize(text)


def texts_of(log_paths):
    """The texts of every record that ran (a failed one is left out: the
    server refused it, as the tests that provoke refusals want)."""
    texts = []
    for path in log_paths:
        with open(path, encoding="utf-8") as f:
            lines = f.read().split("\n")
        records = {}
        i = 0
        while i < len(lines):
            head = re.match(r"^#(\d+) (\S+) (\S+)$", lines[i])
            if head and i + 1 < len(lines) and lines[i + 1] == "sent:":
                body = []
                i += 2
                while i < len(lines) and lines[i].startswith("  "):
                    body.append(lines[i][2:])
                    i += 1
                records[head.group(1)] = "\n".join(body)
                continue
            failed = re.match(r"^#(\d+) failed after ", lines[i])
            if failed:
                records.pop(failed.group(1), None)
            i += 1
        texts.extend(records.values())
    return texts


def sqlite_only(text):
    """The SQLite-only constructs of a text, described."""
    found = []
    toks = tokens(text)
    for k, t in enumerate(toks):
        following = toks[k + 1] if k + 1 < len(toks) else None
        word = t.text.upper()
        if t.token_type == TokenType.LIMIT or (t.token_type == TokenType.VAR and word in ("LIMIT", "OFFSET")):
            found.append("LIMIT/OFFSET")
        elif t.token_type in (TokenType.TRUE, TokenType.FALSE):
            found.append(word + " (Oracle SQL has no boolean literal)")
        elif t.token_type == TokenType.IDENTIFIER and "." in t.text:
            found.append('"%s" (a schema-qualified name quoted as one)' % t.text)
        elif t.token_type == TokenType.VAR and word in SQLITE_ONLY_FUNCTIONS and following is not None \
                and following.token_type == TokenType.L_PAREN:
            found.append(word + "(...)")
        elif t.token_type == TokenType.VAR and word in SQLITE_ONLY_WORDS:
            found.append(word)
        elif t.token_type == TokenType.INSERT and following is not None and following.token_type == TokenType.OR:
            found.append("INSERT OR ...")
    if re.search(r"\?\d", text):
        found.append("numbered parameter mark")
    if "`" in re.sub(r"'(?:[^']|'')*'", "", text):
        found.append("back-quoted name")
    return found


def strip_outer_joins(text):
    """The text without its (+) marks, after checking that each closes a
    column reference compared with something; returns (text, count, faults)."""
    toks = tokens(text)
    count = 0
    faults = []
    for k in range(len(toks) - 2):
        if not (toks[k].token_type == TokenType.L_PAREN and toks[k + 1].token_type == TokenType.PLUS
                and toks[k + 2].token_type == TokenType.R_PAREN):
            continue
        count += 1
        j = k - 1
        if j < 0 or toks[j].token_type not in NAMES:
            faults.append("(+) after something that is not a column")
            continue
        while j >= 2 and toks[j - 1].token_type == TokenType.DOT and toks[j - 2].token_type in NAMES:
            j -= 2
        before = toks[j - 1].token_type if j >= 1 else None
        after = toks[k + 3].token_type if k + 3 < len(toks) else None
        if before not in COMPARISONS and after not in COMPARISONS:
            faults.append("(+) on a column that is not compared")
    stripped, removed = re.subn(r"\(\s*\+\s*\)", "", text)
    if removed != count:
        faults.append("(+) inside a string or a comment")
    return stripped, count, faults


def parse_one(text):
    """sqlglot's reading of one statement; a fault text or None."""
    try:
        statements = [s for s in sqlglot.parse(text, read="oracle", error_level=sqlglot.ErrorLevel.RAISE) if s]
    except Exception as e:  # sqlglot raises several kinds of error
        return "sqlglot cannot read it: %s" % str(e).split("\n")[0]
    if len(statements) != 1:
        return "sqlglot reads %d statements" % len(statements)
    return None


def check_block(body):
    """The faults of a PL/SQL block's body: each statement a call or a data
    change."""
    faults = []
    parts = []
    current = []
    for t in tokens(body):
        if t.token_type == TokenType.SEMICOLON:
            parts.append(current)
            current = []
        else:
            current.append(t)
    if current:
        faults.append("a statement of the block without its ';'")
    statements = [p for p in parts if p]
    if not statements:
        faults.append("an empty block")
    for p in statements:
        first = p[0].token_type
        text = " ".join(("'%s'" % t.text.replace("'", "''")) if t.token_type == TokenType.STRING
                        else ('"%s"' % t.text if t.token_type == TokenType.IDENTIFIER else t.text) for t in p)
        if first in (TokenType.DELETE, TokenType.INSERT, TokenType.UPDATE):
            fault = parse_one(text)
            if fault:
                faults.append(fault)
            continue
        call = CALL.match(text.replace(" . ", "."))
        if not call:
            faults.append("a statement of the block that is no call: " + text)
            continue
        if call.group(2) is not None and call.group(2).strip():
            fault = parse_one("SELECT %s FROM DUAL" % call.group(2))
            if fault:
                faults.append("the arguments of %s: %s" % (call.group(1), fault))
    return faults


def check(text):
    """(kind, faults) of one text; kind says how it was read."""
    faults = ["SQLite-only: " + c for c in sqlite_only(text)]
    if SET_ROLE.match(text):
        return "set role", faults
    if re.match(r"^\s*SET\s+ROLE\b", text, re.I):
        return "set role", faults + ["SET ROLE not of the form SET ROLE r IDENTIFIED BY p"]
    block = BLOCK.match(text)
    if block:
        return "block", faults + check_block(block.group(1))
    if re.match(r"^\s*(DECLARE|BEGIN)\b", text, re.I):
        return "block", faults + ["a PL/SQL block not of the form BEGIN ... END;"]
    stripped, joins, join_faults = strip_outer_joins(text)
    faults += join_faults
    fault = parse_one(stripped)
    if fault:
        faults.append(fault)
    return ("outer join" if joins else "parsed"), faults


def main(paths):
    sent = texts_of(paths)
    texts = sorted(set(sent))
    counts = {"parsed": 0, "outer join": 0, "block": 0, "set role": 0}
    failed = 0
    for text in texts:
        kind, faults = check(text)
        counts[kind] += 1
        if faults:
            failed += 1
            print("FAULT (%s): %s\n  %s\n" % (kind, "; ".join(faults), text.replace("\n", "\n  ")))
    print("%d texts sent, %d distinct: %d parsed by sqlglot, %d parsed after their (+) joins were checked and removed, "
          "%d PL/SQL blocks and %d SET ROLE checked by their own rule; %d with faults"
          % (len(sent), len(texts), counts["parsed"], counts["outer join"], counts["block"], counts["set role"], failed))
    return 1 if failed or not texts else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
