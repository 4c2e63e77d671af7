#!/usr/bin/env bash
# Writes the native question-file fixtures as real code page 932 bytes.
# Each heredoc is one file; its lines get CR LF unless the name says otherwise.
set -euo pipefail
cd "$(dirname "$0")"

# crlf NAME: stdin (UTF-8, LF) to NAME in code page 932 with CR LF line ends.
crlf() { sed 's/$/\r/' | iconv -f UTF-8 -t CP932 > "$1"; }

crlf world_capitals.mnr <<'END'
MNR
0.45
世界の首都
1
3
*PRO
Q
次の国の首都は？\n

A

<
*KID
アジア
ヨーロッパ
<
*QAA
3,1
日本
東京|とうきょう
;
2,2
イタリア
?ローマ|ミラノ|ナポリ
;
1,2
フランス
パリ
;
<
END

# The same file as a Linux editor writes it: LF only, still code page 932.
sed 's/\r$//' world_capitals.mnr > world_capitals_lf_only.mnr
# UTF-8 with a byte-order mark and CR LF; UTF-8 without one and LF only.
{ printf '\xEF\xBB\xBF'; iconv -f CP932 -t UTF-8 world_capitals.mnr; } > world_capitals_utf8_bom.mnr
iconv -f CP932 -t UTF-8 world_capitals_lf_only.mnr > world_capitals_utf8_lf.mnr

# A lone LF inside a CR LF file belongs to its line; a lone CR ends one.
{
    printf 'MNR\r\n0.45\r\n'
    printf '改行入り\n題名\r\n1\r\n1\r\n*QAA\r'
    printf '3,0\r\n'
    printf '一行目\n二行目\r\n答え\r\n;\r\n<\r\n'
} | iconv -f UTF-8 -t CP932 > lone_lf_stays_in_line.mnr

# Failures: each file is named for what is wrong with it.
: > empty_file.mnr

crlf ends_inside_header.mnr <<'END'
MNR
0.45
題名
END

crlf ends_after_line_5.mnr <<'END'
MNR
0.45
題名
1
3
END

crlf ends_inside_pro_section.mnr <<'END'
MNR
0.45
題名
1
1
*PRO
Q
前置き
END

crlf ends_inside_kid_section.mnr <<'END'
MNR
0.45
題名
1
1
*KID
アジア
END

crlf ends_inside_question.mnr <<'END'
MNR
0.45
題名
1
1
*QAA
3,0
日本
東京
END

crlf ends_inside_qaa_section.mnr <<'END'
MNR
0.45
題名
1
1
*QAA
3,0
日本
東京
;
END

crlf version_beyond_16_bits.mnr <<'END'
MNR
400
題名
1
1
*QAA
<
END

crlf format_code_not_a_number.mnr <<'END'
MNR
0.45
題名
一
1
*QAA
<
END

crlf format_code_beyond_16_bits.mnr <<'END'
MNR
0.45
題名
40000
1
*QAA
<
END

crlf question_count_beyond_16_bits.mnr <<'END'
MNR
0.45
題名
1
70000
*QAA
<
END

crlf question_count_below_16_bits.mnr <<'END'
MNR
0.45
題名
1
-32769
*QAA
<
END

crlf no_qaa_section.mnr <<'END'
MNR
0.45
題名
1
3
*KID
アジア
<
END

crlf importance_empty.mnr <<'END'
MNR
0.45
題名
1
1
*QAA
,0
日本
東京
;
<
END

crlf importance_not_a_number.mnr <<'END'
MNR
0.45
題名
1
1
*PRO
Q
前置き
後書き
<
*QAA
三,0
日本
東京
;
<
END

crlf importance_above_5.mnr <<'END'
MNR
0.45
題名
1
1
*QAA
6,0
日本
東京
;
<
END

crlf importance_0.mnr <<'END'
MNR
0.45
題名
1
1
*QAA
0
日本
東京
;
<
END

crlf importance_rounds_to_6.mnr <<'END'
MNR
0.45
題名
1
1
*QAA
5.5,0
日本
東京
;
<
END

crlf importance_beyond_16_bits.mnr <<'END'
MNR
0.45
題名
1
1
*QAA
99999,0
日本
東京
;
<
END

crlf category_empty.mnr <<'END'
MNR
0.45
題名
1
1
*KID
アジア
<
*QAA
3,
日本
東京
;
<
END

crlf category_not_a_number.mnr <<'END'
MNR
0.45
題名
1
1
*KID
アジア
<
*QAA
3,アジア
日本
東京
;
<
END

crlf category_above_kind_count.mnr <<'END'
MNR
0.45
題名
1
2
*KID
アジア
ヨーロッパ
<
*QAA
3,1
日本
東京
;
3,3
フランス
パリ
;
<
END

crlf category_negative.mnr <<'END'
MNR
0.45
題名
1
1
*KID
アジア
<
*QAA
3,-1
日本
東京
;
<
END

crlf fifth_text_line.mnr <<'END'
MNR
0.45
題名
1
1
*QAA
3,0
一
二
三
四
五
;
<
END

# The questions name category 2; a later *KID section keeps only one name.
crlf later_shorter_kid_section.mnr <<'END'
MNR
0.45
題名
1
2
*KID
アジア
ヨーロッパ
<
*QAA
3,1
日本
東京
;
3,2
フランス
パリ
;
<
*KID
アジア
<
END
