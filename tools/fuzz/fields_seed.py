#!/usr/bin/env python3
"""Writes seeds/fields.json: a reply whose data holds every field of the records
(Q_PROPERTY ... MEMBER under src/*/Models and src/*/*/Models), each with a value of its kind."""
import glob
import json
import os
import re

root = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..')
fields = {}
headers = glob.glob(os.path.join(root, 'src/*/Models/*.h')) + glob.glob(os.path.join(root, 'src/*/*/Models/*.h'))
for path in sorted(headers):
    with open(path, encoding='utf-8') as f:
        text = f.read()
    for m in re.finditer(r'Q_PROPERTY\(\s*([A-Za-z_:<>*, ]+?)\s+([A-Za-z_0-9]+)\s+MEMBER', text):
        kind, name = m.group(1).strip(), m.group(2)
        if name in fields:
            continue
        if kind == 'QString':
            value = 'text'
        elif kind in ('int', 'qint64', 'long', 'long long', 'uint'):
            value = 1
        elif kind in ('double', 'float'):
            value = 1.5
        elif kind == 'bool':
            value = True
        elif kind == 'QVariant':
            value = '1'
        elif kind in ('QVariantList', 'QStringList') or kind.startswith('QList'):
            value = []
        else:
            value = {}
        fields[name] = value
reply = {'Code': '0000', 'Message': 'ok', 'Data': fields}
with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), 'seeds', 'fields.json'), 'w', encoding='utf-8') as f:
    f.write(json.dumps(reply, ensure_ascii=False, separators=(',', ':')))
