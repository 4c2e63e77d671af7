#!/usr/bin/env bash
# Writes the question file that the whole-run tests take from opening to quitting,
# as real code page 932 bytes with CR LF line ends.
set -euo pipefail
cd "$(dirname "$0")"

crlf() { sed 's/$/\r/' | iconv -f UTF-8 -t CP932 > "$1"; }

# Typed, five-choice (three choices, then six of which five are shown) and answers that
# the learner judges himself, in two categories.
crlf drill.mnr <<'END'
MNR
0.45
通しテスト
1
6
*PRO
Q
【問】

A

<
*KID
地理
歴史
<
*QAA
3,1
日本の首都は？
東京|とうきょう
;
3,2
鎌倉幕府を開いたのは？
?源頼朝|足利尊氏|徳川家康
;
2,1
富士山の高さは？
3776m
;
4,1
最も長い川は？
?信濃川|利根川|石狩川|天塩川|北上川|阿武隈川
;
1,2
明治維新は何年？
1868年
;
3,2
大化の改新は何年？
645年
;
<
END
